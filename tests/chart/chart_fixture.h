#pragma once
// Small helpers for building charts whose layout is known: a ju, an hour
// pillar and a method, laid and run through the pipeline.

#include <string>

#include "calendar/pillars.h"
#include "chart/chart.h"
#include "chart/pipeline.h"
#include "chart/plates.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart::fixture {

inline int ganZhiIndex(const std::string& name) {
    for (int g = 1; g <= 60; ++g) {
        if (ganzhi::ganZhiName(g) == name) return g;
    }
    return 0;
}

// A chart laid for a given signed ju and hour pillar; the other header values
// are set to ordinary values (month 寅, day 甲子, term 立春) unless given.
inline Chart laidChart(int ju, const std::string& hourPillar, const std::string& method = "拆补",
                       const std::string& dayPillar = "甲子", const std::string& monthPillar = "丙寅") {
    Chart chart;
    ChartHeader& h = chart.header;
    h.method = method;
    h.ju = ju;
    h.juNumber = ju < 0 ? -ju : ju;
    h.isYangDun = ju > 0;
    h.pillars = {1, ganZhiIndex(monthPillar), ganZhiIndex(dayPillar), ganZhiIndex(hourPillar)};
    h.solarTermName = "立春";
    h.noble = ganzhi::nobleOf(h.isYangDun ? 1 : 0, ganzhi::firstCharacter(dayPillar));
    layPlates(chart);
    return chart;
}

inline Chart pipelinedChart(int ju, const std::string& hourPillar, const std::string& method = "拆补",
                            const std::string& dayPillar = "甲子", const std::string& monthPillar = "丙寅") {
    Chart chart = laidChart(ju, hourPillar, method, dayPillar, monthPillar);
    runPipeline(chart);
    return chart;
}

// Field of the palace of a trigram.
inline const PalaceCell& at(const Chart& chart, const char* trigram) { return *chart.palaceOf(trigram); }

}  // namespace chart::fixture
