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
    // overcoming the gate). 癸 lies in its tomb 未 (坤), 丙 in 戌 (乾), and
    // the centre's 壬, carried with 天禽 to 巽, in 辰 (巽).
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu});
    ASSERT_EQ(fixture::at(c, "艮").gate, "杜门");
    ASSERT_EQ(fixture::at(c, "坤").heavenStem, "癸");
    ASSERT_EQ(fixture::at(c, "乾").heavenStem, "丙");
    for (int r = 1; r <= 8; ++r) {
        const PalaceCell& p = c.palace(r);
        EXPECT_EQ(p.gatePressure, p.trigram == "艮") << p.trigram;
        EXPECT_EQ(p.stemInTomb, p.trigram == "坤" || p.trigram == "乾" || p.trigram == "巽") << p.trigram;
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

// The centre's stem stands in two palaces: 天禽 carries it on the heaven
// plate of the palace 天芮 reaches (shown "X禽芮"), and it lodges on 坤's
// earth plate. Punishment, 入墓 and the patterns read it there, and say
// when a mark holds only through it.
TEST(CentreStem, MarksThePalacesWhereItStands) {
    struct Case {
        int ju;
        const char* hour;
        const char* trigram;
        const char* pattern;  // the tag shown
        bool punishment, tomb;
        bool punishmentByCentre, tombByCentre, patternByCentre;
    };
    const Case cases[] = {
        // 巽 shows 壬禽芮 over 己/辛: 壬 strikes in 巽 (辰 punishes itself) and has its tomb in 辰.
        {1, "丁卯", "巽", "", true, true, true, true, false},
        // 巽 shows 己禽芮 with 死门 and 九地: the carried 己 makes 鬼假; 丙 alone makes none.
        {4, "己丑", "巽", "鬼假", false, false, false, false, true},
        // 坤 holds the lodged 己, which strikes there (戌 punishes 未).
        {4, "乙丑", "坤", "", true, false, true, false, false},
        // 坤: 乙 over 戊 with 休门 and 太阴 is 真诈; over the lodged 辛 it is 云遁, a later rule.
        {2, "庚申", "坤", "云遁", false, false, false, false, true},
        // 坤: 丙 over the lodged 丁 with 开门 is 天遁.
        {8, "戊午", "坤", "天遁", false, false, false, false, true},
    };
    for (const Case& k : cases) {
        const Chart c = fixture::pipelinedChart(k.ju, k.hour);
        const ganzhi::Palace p = *ganzhi::Palace::fromName(k.trigram);
        const PalaceMarks& m = c.typed.marks[p];
        const PalaceCell& cell = fixture::at(c, k.trigram);
        SCOPED_TRACE(std::to_string(k.ju) + k.hour + k.trigram + " " + cell.star);
        EXPECT_EQ(cell.dunjiaPattern, k.pattern);
        EXPECT_EQ(cell.hasPunishment, k.punishment);
        EXPECT_EQ(cell.stemInTomb, k.tomb);
        EXPECT_EQ(m.punishmentByCentreStem, k.punishmentByCentre);
        EXPECT_EQ(m.tombByCentreStem, k.tombByCentre);
        EXPECT_EQ(m.patternByCentreStem, k.patternByCentre);
    }
    // The centre's stem counts nowhere else: a palace's marks come from its
    // own stems alone unless it carries or lodges it.
    for (int ju : {1, -5, 9}) {
        const Chart c = fixture::pipelinedChart(ju, "丙寅");
        for (ganzhi::Palace p : ganzhi::Palace::ring()) {
            if (p == ganzhi::Palace::Kun || c.typed.star[p].home() == ganzhi::Palace::Kun) continue;
            const PalaceMarks& m = c.typed.marks[p];
            EXPECT_FALSE(m.punishmentByCentreStem || m.tombByCentreStem || m.patternByCentreStem) << p.name();
            EXPECT_EQ(m.hasPunishment, hasPunishment(p, c.typed.heavenStem[p], c.typed.earthStem[p])) << p.name();
        }
    }
}
