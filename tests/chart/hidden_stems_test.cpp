#include <gtest/gtest.h>

#include <string>

#include "chart/hidden_stems.h"
#include "chart/plates.h"
#include "chart_fixture.h"

using namespace chart;
using chart::fixture::at;
using chart::fixture::pipelinedChart;

namespace {

// Hidden stems in Luoshu order 坎 坤 震 巽 中 乾 兑 艮 离, as one text.
std::string hiddenByLuoshu(const Chart& c) {
    std::string s;
    for (int l = 1; l <= 9; ++l) s += l == 5 ? c.centre.hiddenStem : c.palace(ganzhi::Palace::ofLuoshu(l).ringIndex()).hiddenStem;
    return s;
}

std::string hiddenByLuoshu(const PalaceTable<ganzhi::Stem>& stems) {
    std::string s;
    for (int l = 1; l <= 9; ++l) s += stems[ganzhi::Palace::ofLuoshu(l)].name();
    return s;
}

// A row of spirit short names in ring order.
std::string shortRow(const PalaceTable<ganzhi::Spirit>& spirits) {
    std::string s;
    for (ganzhi::Palace p : ganzhi::Palace::ring()) s += std::string(spirits[p].shortName()) + " ";
    return s;
}

// A row of the eight outer palaces in ring order 坎 艮 震 巽 离 坤 兑 乾.
template <typename Field>
std::string ringRow(const Chart& c, Field field) {
    std::string s;
    for (int r = 1; r <= 8; ++r) s += c.palace(r).*field + " ";
    return s;
}

}  // namespace

TEST(HiddenStems, WorkedExampleForEachMethod) {
    //                                         坎 坤 震 巽 中 乾 兑 艮 离
    EXPECT_EQ(hiddenByLuoshu(pipelinedChart(1, "丙寅", "拆补")), "癸丁丙乙戊己庚辛壬");
    EXPECT_EQ(hiddenByLuoshu(pipelinedChart(1, "丙寅", "阴盘")), "癸丁丙乙戊己庚辛壬");
    EXPECT_EQ(hiddenByLuoshu(pipelinedChart(1, "丙寅", "天乙")), "癸乙丙丁戊己庚辛壬");
}

TEST(HiddenStems, ByHourExamples) {
    using ganzhi::Palace;
    using ganzhi::Stem;
    // H = 戊 at a 甲子 hour
    EXPECT_EQ(hiddenByLuoshu(hiddenStemsByHour(Stem::Wu, Palace::Kan, true)), "戊己庚辛壬癸丁丙乙");
    // the walk starts at 5, not at 坤
    EXPECT_EQ(hiddenByLuoshu(hiddenStemsByHour(Stem::Bing, Palace::Centre, false)), "庚己戊乙丙丁癸壬辛");
}

TEST(HiddenStems, JiaHourEqualsTheEarthPlate) {
    for (const char* method : {"拆补", "阴盘"}) {
        for (int ju : {4, -6}) {
            const Chart c = pipelinedChart(ju, "甲辰", method);
            for (int r = 1; r <= 8; ++r) EXPECT_EQ(c.palace(r).hiddenStem, c.palace(r).earthStem) << method << ju;
            EXPECT_EQ(c.centre.hiddenStem, c.centre.earthStem);
        }
    }
}

TEST(HiddenStems, FromTheDutyPalace) {
    using ganzhi::Palace;
    EXPECT_EQ(hiddenByLuoshu(hiddenStemsFromDutyPalace(Palace::Kan, true)), "癸乙丙丁戊己庚辛壬");
    //                                                            坎 坤 震 巽 中 乾 兑 艮 离
    EXPECT_EQ(hiddenByLuoshu(hiddenStemsFromDutyPalace(Palace::Kan, false)), "癸壬辛庚己戊丁丙乙");
    // duty palace in the centre
    EXPECT_EQ(hiddenByLuoshu(hiddenStemsFromDutyPalace(Palace::Centre, true)), "己庚辛壬癸乙丙丁戊");
}

TEST(SpiritRows, WorkedExample) {
    for (const char* method : {"拆补", "天乙"}) {
        const Chart c = pipelinedChart(1, "丙寅", method);
        //                                 坎  艮  震  巽  离  坤  兑  乾
        EXPECT_EQ(ringRow(c, &PalaceCell::earthSpirit), "符 蛇 阴 六 白 玄 地 天 ") << method;
        EXPECT_EQ(ringRow(c, &PalaceCell::gateSpirit), "九地 九天 值符 螣蛇 太阴 六合 白虎 玄武 ") << method;
    }
    const Chart yinPan = pipelinedChart(1, "丙寅", "阴盘");
    EXPECT_EQ(ringRow(yinPan, &PalaceCell::earthSpirit), "        ");  // no such row for 阴盘
    EXPECT_EQ(ringRow(yinPan, &PalaceCell::gateSpirit), "九地 九天 值符 螣蛇 太阴 六合 白虎 玄武 ");
}

TEST(SpiritRows, CentreCountsAsKunAndYinDunRunsBackward) {
    using ganzhi::Palace;
    EXPECT_EQ(spiritsFrom(Palace::Centre, true)[Palace::Kun], ganzhi::Spirit::Chief);
    //                                                     坎  艮  震  巽  离  坤  兑  乾
    EXPECT_EQ(shortRow(spiritsFrom(Palace::Li, false)), "白 六 阴 蛇 符 天 地 玄 ");
}
