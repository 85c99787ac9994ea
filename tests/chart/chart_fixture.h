#pragma once
// Small helpers for building charts whose layout is known: a ju, an hour
// pillar and a method, laid and run through the pipeline's stages.

#include <string>

#include "chart/chart.h"
#include "chart/chart_texts.h"
#include "chart/pipeline.h"
#include "chart/plates.h"
#include "ganzhi/ganzhi.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart::fixture {

inline int ganZhiIndex(const std::string& name) {
    const auto g = ganzhi::GanZhi::fromName(name);
    return g ? g->cycleIndex() : 0;
}

inline ganzhi::GanZhi pair(const std::string& name) { return *ganzhi::GanZhi::fromName(name); }

// A typed chart with its calendar facts and ju set for a given signed ju and
// hour pillar; the other values are ordinary (month 丙寅, day 甲子, term 立春)
// unless given.
inline TypedChart factsOf(int ju, const std::string& hourPillar, const std::string& method = "拆补",
                          const std::string& dayPillar = "甲子", const std::string& monthPillar = "丙寅") {
    TypedChart t;
    t.method = *methodFromName(method);
    t.ju = ju;
    t.pillars = {pair("甲子"), pair(monthPillar), pair(dayPillar), pair(hourPillar)};
    t.labelTerm = 1;
    return t;
}

// The same with the plates laid (stage 3 only).
inline TypedChart laidChart(int ju, const std::string& hourPillar, const std::string& method = "拆补",
                            const std::string& dayPillar = "甲子", const std::string& monthPillar = "丙寅") {
    TypedChart t = factsOf(ju, hourPillar, method, dayPillar, monthPillar);
    layPlates(t);
    return t;
}

// All stages and the texts.
inline Chart pipelinedChart(int ju, const std::string& hourPillar, const std::string& method = "拆补",
                            const std::string& dayPillar = "甲子", const std::string& monthPillar = "丙寅") {
    TypedChart t = factsOf(ju, hourPillar, method, dayPillar, monthPillar);
    runStages(t);
    return chartOf(t);
}

// Field of the palace of a trigram.
inline const PalaceCell& at(const Chart& chart, const char* trigram) { return *chart.palaceOf(trigram); }

}  // namespace chart::fixture
