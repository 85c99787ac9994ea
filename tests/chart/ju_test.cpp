#include <gtest/gtest.h>

#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "calendar/moment_facts.h"
#include "chart/ju.h"
#include "chart_fixture.h"
#include "ganzhi/names.h"

using calendar::CivilMoment;
using namespace chart;

namespace {

// The worked figures below are those of the term formula.
constexpr calendar::CalendarMode Formula = calendar::CalendarMode::Formula;

JuFacts juAt(ChartMethod method, const CivilMoment& m, calendar::CalendarMode mode) {
    return juOf(method, calendar::momentFactsOf(m, mode));
}

std::string_view labelOf(const JuFacts& ju) { return ganzhi::nameAt(ganzhi::TermNameTable, ju.labelTerm); }

}  // namespace

TEST(Yuan, FiveDayBlocks) {
    struct Case {
        const char* day;
        int yuan;
    };
    const Case cases[] = {{"甲子", 1}, {"戊辰", 1}, {"己巳", 2}, {"癸酉", 2}, {"甲戌", 3},
                          {"戊寅", 3}, {"己卯", 1}, {"甲午", 1}, {"己亥", 2}, {"己酉", 1}, {"癸亥", 3}};
    for (const Case& c : cases) EXPECT_EQ(yuanOfDay(fixture::ganZhiIndex(c.day)), c.yuan) << c.day;
}

TEST(ChaiBu, YuanOfTheDayAfterTheWinterSolstice) {
    // 冬至 2013-12-22 01:12, 小寒 2014-01-05: 2013-12-24 is a 甲子 day,
    // 2013-12-29 己巳, 2014-01-03 甲戌.
    struct Case {
        CivilMoment m;
        const char* day;
        int ju;
    };
    const Case cases[] = {
        {{2013, 12, 24, 12, 0}, "甲子", 1},
        {{2013, 12, 29, 12, 0}, "己巳", 7},
        {{2014, 1, 3, 12, 0}, "甲戌", 4},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ganzhi::ganZhiName(calendar::computeFourPillars(c.m).day), c.day);
        EXPECT_EQ(labelOf(juAt(ChartMethod::ChaiBu, c.m, Formula)), "冬至");
        EXPECT_EQ(juAt(ChartMethod::ChaiBu, c.m, Formula).ju, c.ju) << c.day;
    }
}

TEST(ChaiBu, ATermBeginsAtItsExactMoment) {
    // 立春 2024 is at 16:25:25 by the formula and 16:27:03 by the Sun: the
    // minute that holds the moment is still 大寒, the next minute 立春.
    for (calendar::CalendarMode mode : {Formula, calendar::CalendarMode::Astronomical}) {
        const calendar::ExactMoment lichun = calendar::exactTermMoment(2024, 1, mode);
        ASSERT_NE(lichun.second, 0);
        CivilMoment at = lichun.minuteOf();
        EXPECT_EQ(labelOf(juAt(ChartMethod::ChaiBu, at, mode)), "大寒");
        at.minute += 1;
        EXPECT_EQ(labelOf(juAt(ChartMethod::ChaiBu, at, mode)), "立春");
    }
}

TEST(ChaiBu, SummerSolsticeToXiaoshuIsYinDun) {
    // 夏至 2024-06-21 04:51, 小暑 2024-07-06 22:20.
    for (int day = 21; day <= 30; ++day) {
        const CivilMoment m{2024, 6, day, 12, 0};
        const int ju = juAt(ChartMethod::ChaiBu, m, Formula).ju;
        EXPECT_TRUE(ju == -9 || ju == -3 || ju == -6) << day << ": " << ju;
        EXPECT_FALSE((juAt(ChartMethod::ChaiBu, m, Formula).ju > 0));
        EXPECT_LT(juAt(ChartMethod::YinPan, m, Formula).ju, 0);
    }
}

TEST(YinPan, SumsReduceToOneThroughNine) {
    // 2024-04-09 is lunar 三月初一 of a 辰 year (甲辰), after 清明 (阳遁).
    ASSERT_TRUE((juAt(ChartMethod::ChaiBu, {2024, 4, 9, 0, 0}, Formula).ju > 0));
    EXPECT_EQ(juAt(ChartMethod::YinPan, {2024, 4, 9, 0, 30}, Formula).ju, 1);   // 5 + 3 + 1 + 子 1 = 10 → 1
    EXPECT_EQ(juAt(ChartMethod::YinPan, {2024, 4, 9, 16, 0}, Formula).ju, 9);   // 5 + 3 + 1 + 申 9 = 18 → 9, not 0
    EXPECT_EQ(juAt(ChartMethod::YinPan, {2024, 4, 8, 23, 30}, Formula).ju, 1);  // 23:30 reads the next day and the 子 hour
}

TEST(TianYi, WorkedExamples) {
    // 冬至 2023-12-22: 1 January 2024 counts 11 → period 1, (冬至, 下元).
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 1, 1, 12, 0}, Formula).ju, 4);
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2024, 1, 1, 12, 0}, Formula)), "冬至");
    // 冬至 2022-12-22: 21 March 2023 counts 10 + 31 + 28 + 21 = 90 → period 3, (春分, 上元).
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2023, 3, 21, 12, 0}, Formula).ju, 3);
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2023, 3, 21, 12, 0}, Formula)), "春分");
}

TEST(TianYi, FromTheWinterSolsticeTheNextYearBegins) {
    // 冬至 2024-12-21: that day counts 1 of the 天乙 year 2025 (冬至, 上元).
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 12, 21, 0, 0}, Formula).ju, 1);
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2024, 12, 21, 0, 0}, Formula)), "冬至");
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 12, 30, 0, 0}, Formula).ju, 7);  // count 10 → (冬至, 中元)
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 12, 31, 0, 0}, Formula).ju, 4);  // count 11 → (冬至, 下元)
    // The day before counts 365 from the 冬至 of 2023: the last days take
    // (大雪, 下元).
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 12, 20, 0, 0}, Formula).ju, -1);
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2024, 12, 20, 0, 0}, Formula)), "大雪");
}

TEST(TianYi, PeriodsFollowTheTermLengthGroups) {
    // In 1901-2099 period 1 has three 14-day terms: day counts 11..14 of the
    // period are (T1, 下元), 15..19 (T2, 上元).
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2024, 1, 4, 0, 0}, Formula)), "冬至");   // u = 14
    EXPECT_EQ(labelOf(juAt(ChartMethod::TianYi, {2024, 1, 5, 0, 0}, Formula)), "小寒");   // u = 15
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 1, 5, 0, 0}, Formula).ju, 2);
    // Period 5 has three 15-day terms: a = 15 is still (夏至, 下元).
    // 冬至 2023-12-22 → 2024-06-18 counts 10 + 152 + 18 = 180 → period 5, a = 0.
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 6, 18, 0, 0}, Formula).ju, -9);
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 7, 3, 0, 0}, Formula).ju, -6);  // a = 15
    EXPECT_EQ(juAt(ChartMethod::TianYi, {2024, 7, 4, 0, 0}, Formula).ju, -8);  // a = 16 → (小暑, 上元)
}
