#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/plates.h"
#include "chart_fixture.h"

using namespace chart;
using chart::fixture::at;
using chart::fixture::pipelinedChart;

namespace {

// Earth stems by Luoshu 1..9 as one text.
std::string earthByLuoshu(int ju) {
    const auto plate = layEarthPlate(ju);
    std::string s;
    for (int l = 1; l <= 9; ++l) s += plate[ganzhi::Palace::ofLuoshu(l)].name();
    return s;
}

struct PalaceTexts {
    const char* trigram;
    const char* star;
    const char* gate;
    const char* spirit;
};

}  // namespace

TEST(EarthPlate, BothDirectionsFromTheJuPalace) {
    //                       坎 坤 震 巽 中 乾 兑 艮 离
    EXPECT_EQ(earthByLuoshu(1), "戊己庚辛壬癸丁丙乙");
    EXPECT_EQ(earthByLuoshu(-9), "乙丙丁癸壬辛庚己戊");
    EXPECT_EQ(earthByLuoshu(-1), "戊乙丙丁癸壬辛庚己");  // 阴遁1局: 己 in 离
    EXPECT_EQ(earthByLuoshu(5), "癸丁丙乙戊己庚辛壬");   // 戊 in the centre
    EXPECT_EQ(earthByLuoshu(-5), "壬辛庚己戊乙丙丁癸");
}

TEST(Plates, WorkedExampleYangOneBingYinHour) {
    const Chart c = pipelinedChart(1, "丙寅");
    EXPECT_EQ(c.header.dutyPalace, ganzhi::Palace::Kan);
    EXPECT_EQ(c.header.dutyStar, "蓬");
    EXPECT_EQ(c.header.dutyGate, "休");
    EXPECT_EQ(c.header.dutyGatePalace.luoshu(), 3);
    EXPECT_EQ(c.typed.hourStemPalace, ganzhi::Palace::Gen);
    const PalaceTexts expected[] = {
        {"艮", "天蓬", "开门", "值符"}, {"震", "天任", "休门", "螣蛇"}, {"巽", "天冲", "生门", "太阴"},
        {"离", "天辅", "伤门", "六合"}, {"坤", "天英", "杜门", "白虎"}, {"兑", "壬禽芮", "景门", "玄武"},
        {"乾", "天柱", "死门", "九地"}, {"坎", "天心", "惊门", "九天"},
    };
    for (const PalaceTexts& e : expected) {
        EXPECT_EQ(at(c, e.trigram).star, e.star) << e.trigram;
        EXPECT_EQ(at(c, e.trigram).gate, e.gate) << e.trigram;
        EXPECT_EQ(at(c, e.trigram).spirit, e.spirit) << e.trigram;
    }
    // Each star carries the earth stem of its home palace.
    EXPECT_EQ(at(c, "艮").heavenStem, "戊");
    EXPECT_EQ(at(c, "兑").heavenStem, "己");
    EXPECT_EQ(at(c, "坎").heavenStem, "癸");  // 天心 from 乾
    EXPECT_EQ(c.centre.earthStem, "壬");
    EXPECT_EQ(c.centre.lodgedStem, at(c, "坤").earthStem);
}

TEST(Plates, JiaHourLeavesEverythingAtHome) {
    for (int ju : {3, -7}) {
        const Chart c = pipelinedChart(ju, "甲午");  // xun 甲午 hides in 辛
        EXPECT_EQ(c.typed.hourStemPalace, c.header.dutyPalace);
        for (ganzhi::Palace p : ganzhi::Palace::ring()) {
            EXPECT_EQ(c.typed.star[p].home(), p);
            EXPECT_EQ(c.typed.gate[p].home(), p);
            EXPECT_EQ(c.palace(p.ringIndex()).heavenStem, c.palace(p.ringIndex()).earthStem);
        }
        EXPECT_EQ(c.palace(c.header.dutyPalace.ringIndex()).spirit, "值符");
    }
}

TEST(Plates, DutyPalaceInTheCentre) {
    // 阳遁5局 puts 戊 in the centre: every hour of the 甲子 xun has its duty
    // palace there; the star of 坤 moves and 死门 counts from Luoshu 5.
    const Chart c = pipelinedChart(5, "丙寅");
    EXPECT_EQ(c.header.dutyPalace, ganzhi::Palace::Centre);
    EXPECT_EQ(c.header.dutyStar, "禽");
    EXPECT_EQ(c.header.dutyGate, "死");
    EXPECT_EQ(c.header.dutyGatePalace.luoshu(), 7);  // 5 + 2
    EXPECT_EQ(at(c, "兑").gate, "死门");
    // The heaven stem arriving on the hour-stem palace is 坤's earth stem, not the centre's.
    const int target = c.typed.hourStemPalace.lodged().ringIndex();
    EXPECT_EQ(c.palace(target).heavenStem, at(c, "坤").earthStem);
    EXPECT_EQ(c.palace(target).star, c.centre.earthStem + "禽芮");
}

TEST(Plates, HourStemInTheCentreSendsTheDutyStarToKun) {
    // 阳遁1局: 壬 stands in the centre; hour 壬申 (xun 甲子, duty palace 坎).
    const Chart c = pipelinedChart(1, "壬申");
    EXPECT_EQ(c.typed.hourStemPalace, ganzhi::Palace::Centre);
    EXPECT_EQ(at(c, "坤").star, "天蓬");
    EXPECT_EQ(at(c, "坤").heavenStem, "戊");
    EXPECT_EQ(at(c, "坤").spirit, "值符");
}

TEST(DutyGate, WrapsAroundTheLuoshuNumbers) {
    using ganzhi::Palace;
    using ganzhi::Stem;
    EXPECT_EQ(moveDutyGate(Palace::Kan, Stem::Gui, false), Palace::Kan);  // 阴遁, 坎, 癸 hour: 1 − 9 + 9
    EXPECT_EQ(moveDutyGate(Palace::Li, Stem::Gui, true), Palace::Li);     // 阳遁, 离, 癸 hour: 9 + 9 − 9
    EXPECT_EQ(moveDutyGate(Palace::Centre, Stem::Jia, true), Palace::Centre);  // centre at a 甲 hour
    EXPECT_EQ(Palace::Centre.lodged(), Palace::Kun);                      // shown in 坤
}

TEST(Spirits, YinDunRunsBackward) {
    const auto at = spiritsFrom(ganzhi::Palace::Kan, false);
    const std::vector<int> expected = {0, 1, 8, 7, 6, 5, 4, 3, 2};  // 坎 值符, 乾 螣蛇 …, 艮 九天
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(at[ganzhi::Palace::ofRing(r)].index() + 1, expected[static_cast<std::size_t>(r)]);
    }
}
