#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "chart/palace_readings.h"
#include "chart/palace_states.h"
#include "chart_fixture.h"

using namespace chart;

TEST(PalaceReadings, HandCheckedChart) {
    // 2024-03-05 14:07 拆补: 阳遁1局, hour 己未 in the 甲寅 xun. 天心 (with 癸)
    // goes from 乾 to 坤, so every star and, with 开门 reaching 坤, every gate
    // sits two palaces back in ring order:
    //   坎 伤门 庚   艮 杜门 辛   震 景门 乙   巽 死门 己
    //   离 惊门 丁   坤 开门 癸   兑 休门 戊   乾 生门 丙
    // 杜门 (木) overcomes 艮 (土): the only 门迫 (死门 in 巽 is the palace
    // overcoming the gate). 癸 lies in its tomb 未 (坤), 丙 in 戌 (乾).
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu});
    ASSERT_EQ(fixture::at(c, "艮").gate, "杜门");
    ASSERT_EQ(fixture::at(c, "坤").heavenStem, "癸");
    ASSERT_EQ(fixture::at(c, "乾").heavenStem, "丙");
    for (int r = 1; r <= 8; ++r) {
        const PalaceCell& p = c.palace(r);
        EXPECT_EQ(p.gatePressure, p.trigram == "艮") << p.trigram;
        EXPECT_EQ(p.stemInTomb, p.trigram == "坤" || p.trigram == "乾") << p.trigram;
    }
}

TEST(PalaceReadings, GatePressureIsTheGateOvercomingItsPalace) {
    // The gates that press each palace: 金 gates on 木 palaces, 木 gates on
    // 土 palaces, 土 gates on 坎, 水 on 离, 火 on 金 palaces.
    const std::set<std::pair<std::string, std::string>> pressed = {
        {"开门", "震"}, {"开门", "巽"}, {"惊门", "震"}, {"惊门", "巽"},
        {"伤门", "艮"}, {"伤门", "坤"}, {"杜门", "艮"}, {"杜门", "坤"},
        {"生门", "坎"}, {"死门", "坎"}, {"休门", "离"}, {"景门", "兑"}, {"景门", "乾"},
    };
    for (int g = 0; g < ganzhi::Gate::Count; ++g) {
        const ganzhi::Gate gate = ganzhi::Gate::at(g);
        for (ganzhi::Palace palace : ganzhi::Palace::ring()) {
            EXPECT_EQ(gatePressureOf(gate, palace), pressed.count({std::string(gate.name()), std::string(palace.name())}) == 1)
                << gate.name() << palace.name();
        }
        EXPECT_FALSE(gatePressureOf(gate, ganzhi::Palace::Centre));
    }
}

TEST(PalaceReadings, TombPalaceIsWhereTheGrowthRowShowsTomb) {
    const std::pair<const char*, const char*> tombs[] = {
        {"乙", "乾"}, {"丙", "乾"}, {"戊", "乾"}, {"丁", "艮"}, {"己", "艮"},
        {"庚", "艮"}, {"辛", "巽"}, {"壬", "巽"}, {"癸", "坤"},
    };
    for (const auto& [stemName, trigram] : tombs) {
        const ganzhi::Stem stem = *ganzhi::Stem::fromName(stemName);
        EXPECT_EQ(tombPalaceOf(stem).name(), trigram) << stemName;
        for (ganzhi::Palace palace : ganzhi::Palace::ring()) {
            bool showsTomb = false;
            for (GrowthStage g : growthStagesOf(stem, palace)) showsTomb = showsTomb || g == GrowthStage::Tomb;
            EXPECT_EQ(showsTomb, palace == tombPalaceOf(stem)) << stemName << " " << palace.name();
            EXPECT_EQ(stemInTombOf(stem, palace), palace == tombPalaceOf(stem)) << stemName << " " << palace.name();
        }
    }
    for (ganzhi::Palace palace : ganzhi::Palace::ring()) EXPECT_FALSE(stemInTombOf(ganzhi::Stem::Jia, palace));
}
