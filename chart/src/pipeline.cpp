#include "chart/pipeline.h"

#include <string>

#include "chart/colours.h"
#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/hidden_stems.h"
#include "chart/outer_ring.h"
#include "chart/palace_display.h"
#include "chart/palace_readings.h"
#include "chart/palace_states.h"
#include "chart/plates.h"
#include "chart/special_hour.h"
#include "ganzhi/lookups.h"
#include "ganzhi/utf8.h"

namespace chart {
namespace {

void showPalace(Chart& chart, int ringIndex) {
    showPalaceSpirit(chart, ringIndex);
    showPalaceStar(chart, ringIndex);
    showPalaceGate(chart, ringIndex);
}

void layMethodRows(Chart& chart) {
    const ChartHeader& h = chart.header;
    const ChartPlates& p = chart.plates;
    const std::string hourPillar = ganzhi::ganZhiName(h.pillars.hour);
    if (h.method == "阴盘") {
        layHiddenStemsByHour(chart, h.isYangDun, h.dutyGatePalace, hourPillar);
        layGateSpirits(chart, h.isYangDun, p.dutyGateRing);
    }
    if (h.method == "拆补") {
        layHiddenStemsByHour(chart, h.isYangDun, h.dutyGatePalace, hourPillar);
        layEarthSpirits(chart, h.isYangDun, p.dutyHome);
        layGateSpirits(chart, h.isYangDun, p.dutyGateRing);
    }
    if (h.method == "天乙") {
        layHiddenStemsFromDutyPalace(chart, h.isYangDun, luoshuOfRing(h.dutyPalace));
        layEarthSpirits(chart, h.isYangDun, p.dutyHome);
        layGateSpirits(chart, h.isYangDun, p.dutyGateRing);
    }
}

}  // namespace

void runPipeline(Chart& chart) {
    loadColourTables(chart);
    for (int r : {4, 5, 6, 3}) showPalace(chart, r);  // 巽 离 坤 震
    showCentre(chart);                                // needs 坤 shown
    for (int r : {7, 2, 1, 8}) showPalace(chart, r);  // 兑 艮 坎 乾
    layMethodRows(chart);
    markGrowthStages(chart);
    markPunishment(chart);
    const std::string monthBranch(ganzhi::lastCharacter(ganzhi::ganZhiName(chart.header.pillars.month)));
    markSeasonalStates(chart, monthBranch);
    markPalaceReadings(chart);
    markFuFanYin(chart);
    markDunjiaPatterns(chart);
    markSpecialHour(chart);
    fillMonthGeneralRing(chart);
    fillBuildingStars(chart, monthBranch);
    const std::string noblePosition = locateOnMonthGeneralRing(chart, chart.header.noble);
    fillHeavenlyGenerals(chart, noblePosition, isForwardNoblePosition(noblePosition));
}

}  // namespace chart
