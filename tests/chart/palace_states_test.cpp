#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar/moment_step.h"
#include "chart/fu_fan_yin.h"
#include "chart/methods.h"
#include "chart/pipeline.h"
#include "chart/palace_states.h"
#include "chart/plates.h"
#include "chart_fixture.h"
#include "ganzhi/gate.h"
#include "ganzhi/star.h"
#include "ganzhi/names.h"

using namespace chart;
using chart::fixture::at;

namespace {

// The growth stage of a stem at a branch (0 = 子), from the rule: twelve
// stages forward from 长生 for yang stems, backward for yin stems.
int stageAt(std::string_view stem, int branch) {
    struct Birth {
        std::string_view stem;
        int branch;
        bool yang;
    };
    static constexpr std::array<Birth, 9> births = {{
        {"乙", 6, false}, {"丙", 2, true}, {"丁", 9, false}, {"戊", 2, true}, {"己", 9, false},
        {"庚", 5, true},  {"辛", 0, false}, {"壬", 8, true}, {"癸", 3, false},
    }};
    for (const Birth& b : births) {
        if (b.stem == stem) return (((b.yang ? branch - b.branch : b.branch - branch) % 12) + 12) % 12;
    }
    return -1;
}

std::string expectedGrowth(std::string_view stem, int ringIndex) {
    static constexpr std::array<std::string_view, 12> full = {"长生", "沐浴", "冠带", "临官", "帝旺", " 衰",
                                                              " 病",  " 死",  " 墓",  " 绝",  " 胎",  " 养"};
    static constexpr std::array<std::string_view, 12> brief = {"长", "沐", "冠", "临", "旺", "衰",
                                                               "病", "死", "墓", "绝", "胎", "养"};
    // Branches of each palace: first, second (−1 when single).
    static constexpr std::array<std::array<int, 2>, 8> branches = {{
        {0, -1}, {1, 2}, {3, -1}, {4, 5}, {6, -1}, {7, 8}, {9, -1}, {10, 11},
    }};
    const auto& b = branches[static_cast<std::size_t>(ringIndex - 1)];
    if (b[1] < 0) return std::string(full[static_cast<std::size_t>(stageAt(stem, b[0]))]);
    return std::string(brief[static_cast<std::size_t>(stageAt(stem, b[1]))]) +
           std::string(brief[static_cast<std::size_t>(stageAt(stem, b[0]))]);
}

}  // namespace

TEST(GrowthStages, EveryCellFollowsTheRule) {
    for (ganzhi::Stem stem : PlateStems) {
        for (int r = 1; r <= 8; ++r) {
            EXPECT_EQ(growthStageText(stem, ganzhi::Palace::ofRing(r)), expectedGrowth(stem.name(), r))
                << stem.name() << " " << r;
        }
    }
    // The two cells an older table read otherwise: 癸 in 艮 (丑 冠带, 寅 沐浴)
    // and 庚 in 乾 (戌 衰, 亥 病), both second branch first like the rest.
    EXPECT_EQ(growthStageText(ganzhi::Stem::Gui, ganzhi::Palace::Gen), "沐冠");
    EXPECT_EQ(growthStageText(ganzhi::Stem::Geng, ganzhi::Palace::Qian), "病衰");
}

TEST(GrowthStages, StagesInTheOrderShown) {
    struct Case {
        ganzhi::Stem stem;
        ganzhi::Palace palace;
        std::vector<std::string_view> stages;
        const char* text;
    };
    const Case cases[] = {
        {ganzhi::Stem::Bing, ganzhi::Palace::Kan, {"胎"}, " 胎"},
        {ganzhi::Stem::Yi, ganzhi::Palace::Li, {"长生"}, "长生"},
        {ganzhi::Stem::Yi, ganzhi::Palace::Gen, {"帝旺", "衰"}, "旺衰"},   // 寅 帝旺, 丑 衰
        {ganzhi::Stem::Gui, ganzhi::Palace::Kun, {"死", "墓"}, "死墓"},    // 申 死, 未 墓
        {ganzhi::Stem::Jia, ganzhi::Palace::Kan, {}, ""},
        {ganzhi::Stem::Bing, ganzhi::Palace::Centre, {}, ""},
    };
    for (const Case& k : cases) {
        std::vector<std::string_view> stages;
        for (GrowthStage g : growthStagesOf(k.stem, k.palace)) stages.push_back(growthStageName(g));
        EXPECT_EQ(stages, k.stages) << k.stem.name() << k.palace.name();
        EXPECT_EQ(growthStageText(k.stem, k.palace), k.text) << k.stem.name() << k.palace.name();
    }
}

TEST(Punishment, StemsOfEachPalace) {
    struct Case {
        int ringIndex;
        const char* heaven;
        const char* earth;
        bool punished;
    };
    const Case cases[] = {
        {4, "壬", "癸", true}, {4, "癸", "壬", true}, {4, "乙", "壬", true}, {4, "癸", "乙", true},
        {4, "戊", "乙", false}, {3, "戊", "乙", true}, {6, "乙", "己", true}, {2, "庚", "庚", true},
        {5, "丙", "辛", true},  {5, "庚", "丙", false}, {1, "戊", "己", false}, {7, "庚", "辛", false},
        {8, "壬", "癸", false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(hasPunishment(ganzhi::Palace::ofRing(k.ringIndex), *ganzhi::Stem::fromName(k.heaven),
                                *ganzhi::Stem::fromName(k.earth)),
                  k.punished)
            << k.ringIndex << k.heaven << k.earth;
    }
    const std::span<const ganzhi::Stem> xun = punishedStems(ganzhi::Palace::Xun);
    EXPECT_EQ(std::vector<ganzhi::Stem>(xun.begin(), xun.end()), (std::vector{ganzhi::Stem::Ren, ganzhi::Stem::Gui}));
    EXPECT_TRUE(punishedStems(ganzhi::Palace::Kan).empty());
    EXPECT_TRUE(punishedStems(ganzhi::Palace::Centre).empty());
}

TEST(SeasonalStates, MonthBranchReadsItsPalaceElement) {
    struct Case {
        const char* monthBranch;
        const char* gate;
        const char* state;
    };
    const Case cases[] = {
        {"寅", "生门", "旺"}, {"寅", "死门", "旺"}, {"寅", "伤门", "休"}, {"寅", "杜门", "休"},
        {"寅", "景门", "相"}, {"巳", "景门", "废"}, {"巳", "惊门", "休"}, {"巳", "开门", "休"},
        {"亥", "休门", "废"}, {"亥", "开门", "旺"}, {"子", "伤门", "废"}, {"午", "休门", "休"}, {"午", "死门", "废"},
    };
    for (const Case& k : cases) {
        const ganzhi::Element month = ganzhi::Branch::fromName(k.monthBranch)->palace().element();
        const ganzhi::Element gate = ganzhi::Gate::fromName(k.gate)->element();
        EXPECT_EQ(seasonalStateName(seasonalStateOf(gate, month)), k.state) << k.monthBranch << k.gate;
    }
}

TEST(FuFanYin, RowOrder) {
    struct Case {
        const char* star;  // 天芮 is shown as "戊禽芮"
        const char* gate;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"天蓬", "休门", "伏吟", "星门"}, {"天英", "休门", "星反", "门伏"}, {"天蓬", "景门", "星伏", "门反"},
        {"天英", "景门", "反吟", "星门"}, {"天蓬", "生门", "伏吟", "九星"}, {"天冲", "休门", "伏吟", "八门"},
        {"天英", "开门", "反吟", "九星"}, {"天芮", "景门", "反吟", "八门"}, {"天冲", "生门", "运筹", "帷幄"},
    };
    for (const Case& k : cases) {
        const FuFanYinBanner b = fuFanYinBanner(fuFanYinOf(*ganzhi::Star::fromName(k.star), *ganzhi::Gate::fromName(k.gate)));
        EXPECT_EQ(b.line1, k.line1) << k.star << k.gate;
        EXPECT_EQ(b.line2, k.line2) << k.star << k.gate;
    }
}

// 值符 and 值使 start from their home palaces at the decade's 甲 hour, so
// every 甲 hour is 伏吟 of stars and gates; the 值使 steps one palace an
// hour through all nine and is home again at the 癸 hour, which leaves every
// gate at home then too. A year of hours of every method.
TEST(FuFanYin, JiaHoursAreFuYinAndGuiHoursHaveTheGatesAtHome) {
    for (const MethodRow& method : methodRows()) {
        calendar::CivilMoment m{2025, 1, 1, 0, 0};
        for (int step = 0; step < 365 * 12; ++step, m = calendar::stepByHours(m, 2, calendar::CalendarKind::Automatic)) {
            const TypedChart t = computeTypedChart({m, method.id});
            const ganzhi::Stem hour = t.pillars.hour.stem();
            const std::string_view name = fuFanYinName(t.fuFanYin);
            if (hour == ganzhi::Stem::Jia) {
                EXPECT_EQ(name, "伏吟星门") << method.name << " " << m.month << "-" << m.day << " " << m.hour;
            } else if (hour == ganzhi::Stem::Gui) {
                EXPECT_TRUE(t.fuFanYin == FuFanYin::FuYinBoth || t.fuFanYin == FuFanYin::StarFanGateFu ||
                            t.fuFanYin == FuFanYin::FuYinGates)
                    << method.name << " " << m.month << "-" << m.day << " " << m.hour << " " << name;
            }
        }
    }
}
