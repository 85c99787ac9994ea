#include <gtest/gtest.h>

#include <string>

#include "calendar/terms.h"
#include "chart/chart.h"
#include "chart_fixture.h"

using calendar::CivilMoment;
using namespace chart;
using chart::fixture::at;

// The figures of these charts are those of the term and lunation formulas.
constexpr calendar::CalendarMode Formula = calendar::CalendarMode::Formula;

TEST(Chart, HeaderLinesOfAKnownMoment) {
    // 2024-03-05 14:07: 惊蛰 (10:23 that day) in force, day 戊辰 (上元) → 阳遁1局,
    // hour 己未 in the 甲寅 xun, whose 癸 stands in 乾.
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu, Formula});
    const ChartHeader& h = c.header;
    EXPECT_EQ(methodText(h.method), "拆补");
    EXPECT_EQ(h.centreTitle, "时 家 拆 补");
    EXPECT_EQ(h.civilDateLine, "2024年3月5日14时7分");
    EXPECT_EQ(h.lunarDateLine, "二零二四年正月廿五日");
    EXPECT_EQ(h.pillarsLine, "甲辰年 丁卯月 戊辰日 己未时");
    EXPECT_EQ(h.solarTermName, "惊蛰");
    EXPECT_EQ(h.ju, 1);
    EXPECT_EQ(h.juLine, "阳遁1局  ");
    EXPECT_EQ(h.xunLine, "旬首：甲寅癸");
    EXPECT_EQ(h.monthGeneralLine, "月将：亥");
    EXPECT_EQ(h.nobleLine, "贵人：丑");
    EXPECT_EQ(h.dutyStarLine, "值符：天心星");
    EXPECT_EQ(h.dutyGateLine, "值使：开门");
    EXPECT_EQ(h.voidLine, "寅卯,戌亥,戌亥,子丑(空)");
    EXPECT_EQ(h.dutyGatePalace.luoshu(), 2);
    // Void 子丑 → 坎 艮; horse of 未 is 巳 → 巽.
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(c.palace(r).isVoid, r == 1 || r == 2) << r;
        EXPECT_EQ(c.palace(r).hasHorse, r == 4) << r;
    }
    // 阳遁: 巽 震 艮 坎 black, 乾 兑 坤 离 silver.
    EXPECT_EQ(at(c, "巽").frameColour, (Rgb{0, 0, 0}));
    EXPECT_EQ(at(c, "离").frameColour, (Rgb{192, 192, 192}));
}

TEST(Chart, LunarLineUsesTheLunarYear) {
    const Chart c = computeChart({{2024, 1, 10, 12, 0}, ChartMethod::ChaiBu, Formula});
    EXPECT_EQ(c.header.lunarDateLine, "二零二三年冬月廿九日");
    const Chart leap = computeChart({{2023, 3, 22, 12, 0}, ChartMethod::ChaiBu, Formula});
    EXPECT_EQ(leap.header.lunarDateLine, "二零二三年(闰月)二月初一日");
}

TEST(Chart, YinDunSwapsFramesAndNobleColumn) {
    // 2024-07-01 is after 夏至: 阴遁.
    const Chart c = computeChart({{2024, 7, 1, 12, 0}, ChartMethod::ChaiBu, Formula});
    ASSERT_LT(c.header.ju, 0);
    EXPECT_EQ(c.header.juLine.substr(0, 6), "阴遁");
    EXPECT_EQ(at(c, "坎").frameColour, (Rgb{192, 192, 192}));
    EXPECT_EQ(at(c, "乾").frameColour, (Rgb{0, 0, 0}));
    const std::string dayStem(ganzhi::firstCharacter(ganzhi::ganZhiName(c.header.pillars.day)));
    EXPECT_EQ(c.header.noble, ganzhi::nobleOf(0, dayStem));
}

TEST(Chart, ClampsTheFiveFields) {
    struct Case {
        CivilMoment raw;
        CivilMoment clamped;
    };
    const Case cases[] = {
        {{2000, 2, 31, 10, 0}, {2000, 2, 29, 10, 0}},
        {{1900, 2, 29, 10, 0}, {1900, 2, 28, 10, 0}},
        {{2024, 1, 32, 22, 75}, {2024, 1, 31, 22, 59}},
        {{2024, 0, 0, -2, -1}, {2024, 1, 1, 0, 0}},
        {{0, 13, 15, 24, 0}, {100, 12, 15, 23, 0}},
        {{99999, 4, 31, 0, 0}, {9999, 4, 30, 0, 0}},
        {{1582, 10, 10, 8, 0}, {1582, 10, 15, 8, 0}},  // the dropped days read as the 15th
    };
    for (const Case& k : cases) {
        EXPECT_EQ(clampMoment(k.raw), k.clamped);
        EXPECT_EQ(computeChart({k.raw, ChartMethod::YinPan, Formula}).header.moment, k.clamped);
    }
    EXPECT_EQ(computeChart({{2000, 2, 31, 10, 0}, ChartMethod::ChaiBu, Formula}).header.civilDateLine,
              "2000年2月29日10时0分");
}

TEST(Chart, DutyPalaceInTheCentreReadsTianQin) {
    // Look for an hour whose six-yi stem stands in the centre.
    bool found = false;
    for (int day = 1; day <= 60 && !found; ++day) {
        for (int hour = 0; hour < 24 && !found; hour += 2) {
            const Chart c = computeChart({{2024, 3, day % 28 + 1, hour, 0}, ChartMethod::ChaiBu, Formula});
            if (!c.header.dutyPalace.isCentre()) continue;
            found = true;
            EXPECT_EQ(c.header.dutyStarLine, "值符：天禽星");
            EXPECT_EQ(c.header.dutyGateLine, "值使：死门");
        }
    }
    EXPECT_TRUE(found);
}

TEST(Chart, HourTwentyThreeBelongsToTheNextDay) {
    const Chart late = computeChart({{2024, 3, 5, 23, 30}, ChartMethod::ChaiBu, Formula});
    const Chart next = computeChart({{2024, 3, 6, 0, 30}, ChartMethod::ChaiBu, Formula});
    EXPECT_EQ(late.header.civilDateLine, "2024年3月5日23时30分");
    EXPECT_EQ(late.header.pillars.day, next.header.pillars.day);
    EXPECT_EQ(late.header.pillars.hour, next.header.pillars.hour);
    EXPECT_EQ(late.header.lunarDate, next.header.lunarDate);
}

TEST(Chart, MethodTitlesAndTexts) {
    for (ChartMethod m : {ChartMethod::TianYi, ChartMethod::ChaiBu, ChartMethod::YinPan}) {
        const Chart c = computeChart({{2024, 3, 5, 14, 7}, m, Formula});
        EXPECT_EQ(c.header.method, m);
        EXPECT_EQ(c.header.centreTitle, methodRow(m).centreTitle);
        EXPECT_EQ(methodFromName(methodText(m)), m);
    }
    EXPECT_EQ(methodRow(ChartMethod::TianYi).centreTitle, "天 乙 遁 甲");
    EXPECT_EQ(methodRow(ChartMethod::YinPan).centreTitle, "时 家 阴 盘");
    EXPECT_FALSE(methodFromName("奇门").has_value());
}

TEST(Chart, EachChartCarriesOnlyItsOwnMarks) {
    const CivilMoment moments[] = {{2024, 3, 5, 14, 7}, {2024, 7, 1, 2, 0}, {2023, 12, 30, 23, 10}, {2025, 5, 17, 8, 40}};
    for (const CivilMoment& first : moments) {
        for (const CivilMoment& second : moments) {
            for (ChartMethod a : {ChartMethod::ChaiBu, ChartMethod::YinPan, ChartMethod::TianYi}) {
                for (ChartMethod b : {ChartMethod::ChaiBu, ChartMethod::YinPan, ChartMethod::TianYi}) {
                    const Chart fresh = computeChart({second, b, Formula});
                    Chart shown = computeChart({first, a, Formula});
                    shown = computeChart({second, b, Formula});
                    EXPECT_EQ(shown, fresh);
                }
            }
        }
    }
    // A 阴盘 chart has no earthSpirit row, and a chart's marks are only those it sets.
    const Chart yinPan = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::YinPan, Formula});
    for (const PalaceCell& p : yinPan.palaces) EXPECT_EQ(p.earthSpirit, "");
}

// ---- the astronomical calendar ---------------------------------------------

constexpr calendar::CalendarMode Astronomical = calendar::CalendarMode::Astronomical;

TEST(Chart, TheAstronomicalCalendarIsTheDefault) {
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::YinPan});
    EXPECT_EQ(c.header.calendarMode, Astronomical);
    EXPECT_EQ(c, computeChart({{2024, 3, 5, 14, 7}, ChartMethod::YinPan, Astronomical}));
    EXPECT_EQ(computeChart({{2024, 3, 5, 14, 7}, ChartMethod::YinPan, Formula}).header.calendarMode, Formula);
}

TEST(Chart, TermInForceAndNextTermChangeWithThePillars) {
    // 立春 2024 falls at 16:27 and some seconds: 16:27 is still 大寒 in the
    // 癸卯 year's 丑 month, 16:28 立春 in the 甲辰 year's 寅 month.
    const calendar::ExactMoment lichun = calendar::exactTermMoment(2024, 1, Astronomical);
    ASSERT_EQ(lichun.minuteOf(), (CivilMoment{2024, 2, 4, 16, 27}));
    const Chart before = computeChart({{2024, 2, 4, 16, 27}, ChartMethod::ChaiBu});
    const Chart after = computeChart({{2024, 2, 4, 16, 28}, ChartMethod::ChaiBu});
    EXPECT_EQ(before.header.term.name, "大寒");
    EXPECT_EQ(before.header.term.index, 24);
    EXPECT_EQ(before.header.nextTerm, (ChartTerm{1, "立春", lichun}));
    EXPECT_EQ(before.header.solarTermName, "大寒");
    EXPECT_EQ(before.header.pillarsLine.substr(0, 19), "癸卯年 乙丑月");
    EXPECT_EQ(after.header.term, (ChartTerm{1, "立春", lichun}));
    EXPECT_EQ(after.header.nextTerm, (ChartTerm{2, "雨水", calendar::exactTermMoment(2024, 2, Astronomical)}));
    EXPECT_EQ(after.header.solarTermName, "立春");
    EXPECT_EQ(after.header.pillarsLine.substr(0, 19), "甲辰年 丙寅月");
}

TEST(Chart, YuanOfEachMethod) {
    const CivilMoment m{2024, 3, 5, 14, 7};  // 戊辰 day: 上元
    EXPECT_EQ(computeChart({m, ChartMethod::ChaiBu}).header.yuan, "上");
    EXPECT_EQ(computeChart({m, ChartMethod::YinPan}).header.yuan, "");
    // 天乙 counts its own yuan: 冬至 2023-12-22 → 2024-03-05 is day 75, period 2, a = 30 → (雨水, 下元).
    EXPECT_EQ(computeChart({m, ChartMethod::TianYi}).header.yuan, "下");
    EXPECT_EQ(computeChart({m, ChartMethod::TianYi, Formula}).header.yuan, "下");
}

TEST(Chart, YinPanOf2150UsesTheLunarDateOf2150) {
    const CivilMoment m{2150, 6, 15, 10, 0};
    const Chart c = computeChart({m, ChartMethod::YinPan});
    // The fifth month of 2150 begins on 27 May.
    EXPECT_EQ(c.header.lunarDate, (calendar::LunarDate{2150, 5, 20, false}));
    EXPECT_EQ(c.header.lunarDateLine, "二一五零年五月二十日");
    // The ju sums that date: year branch 戌 (11) + 5 + 20 + hour branch 巳 (6) = 42 → 6.
    ASSERT_EQ(c.header.pillarsLine.substr(0, 9), "庚戌年");
    EXPECT_EQ(c.header.juNumber, 6);
    // Past its leap table the formula calendar takes the lunar months of
    // the new moons, so its 阴盘 chart is the same.
    const Chart formula = computeChart({m, ChartMethod::YinPan, Formula});
    EXPECT_EQ(formula.header.lunarDate, c.header.lunarDate);
    EXPECT_EQ(formula.header.juNumber, 6);
    const CivilMoment june1{2150, 6, 1, 12, 0};
    const calendar::LunarDate june1Formula = computeChart({june1, ChartMethod::YinPan, Formula}).header.lunarDate;
    EXPECT_EQ(june1Formula.year, 2150);
    EXPECT_EQ(june1Formula, computeChart({june1, ChartMethod::YinPan}).header.lunarDate);
}
