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
    for (const char* gate : {"休门", "生门", "伤门", "杜门", "景门", "死门", "惊门", "开门"}) {
        for (int r = 1; r <= 8; ++r) {
            const std::string trigram(ganzhi::PalaceTrigrams[static_cast<std::size_t>(r - 1)]);
            EXPECT_EQ(gatePressureOf(gate, r), pressed.count({gate, trigram}) == 1) << gate << trigram;
        }
    }
    for (const char* odd : {"", "开", "中门", "八门错误"}) {
        for (int r = 1; r <= 8; ++r) EXPECT_FALSE(gatePressureOf(odd, r)) << odd;
    }
    EXPECT_FALSE(gatePressureOf("开门", 0));
    EXPECT_FALSE(gatePressureOf("开门", 9));
}

TEST(PalaceReadings, TombPalaceIsWhereTheGrowthRowShowsTomb) {
    const std::pair<const char*, const char*> tombs[] = {
        {"乙", "乾"}, {"丙", "乾"}, {"戊", "乾"}, {"丁", "艮"}, {"己", "艮"},
        {"庚", "艮"}, {"辛", "巽"}, {"壬", "巽"}, {"癸", "坤"},
    };
    for (const auto& [stem, trigram] : tombs) {
        const int tomb = tombPalaceOf(stem);
        ASSERT_GE(tomb, 1) << stem;
        EXPECT_EQ(ganzhi::PalaceTrigrams[static_cast<std::size_t>(tomb - 1)], trigram) << stem;
        for (int r = 1; r <= 8; ++r) {
            const bool showsTomb = growthStageOf(stem, r).find("墓") != std::string::npos;
            EXPECT_EQ(showsTomb, r == tomb) << stem << " " << r;
            EXPECT_EQ(stemInTombOf(stem, r), r == tomb) << stem << " " << r;
        }
    }
    for (const char* odd : {"甲", "", "戊禽芮", "乙 "}) {
        EXPECT_EQ(tombPalaceOf(odd), 0) << odd;
        for (int r = 0; r <= 9; ++r) EXPECT_FALSE(stemInTombOf(odd, r)) << odd;
    }
}
