#include <gtest/gtest.h>

#include <climits>

#include "calendar/pillars.h"
#include "ganzhi/lookups.h"

using namespace calendar;
using ganzhi::ganZhiName;

namespace {
constexpr CalendarKind Auto = CalendarKind::Automatic;

std::string pillarsText(const CivilMoment& m) {
    const FourPillars p = computeFourPillars(m);
    return ganZhiName(p.year) + ganZhiName(p.month) + ganZhiName(p.day) + ganZhiName(p.hour);
}
}  // namespace

TEST(YearAndMonthPillar, ChangeAtTheMomentOfLichun) {
    EXPECT_EQ(yearPillar(2024, 2, 4, 16, 24, Auto), 40);  // 癸卯
    EXPECT_EQ(monthPillar(2024, 2, 4, 16, 24, Auto), 2);  // 乙丑
    EXPECT_EQ(yearPillar(2024, 2, 4, 16, 26, Auto), 41);  // 甲辰
    EXPECT_EQ(monthPillar(2024, 2, 4, 16, 26, Auto), 3);  // 丙寅
    EXPECT_EQ(yearPillar(1984, 6, 1, 0, 0, Auto), 1);     // 甲子
}

TEST(MonthPillar, JanuaryAroundXiaohanAndDecemberAfterDaxue) {
    // 2024: 小寒 6 Jan 04:49, 大雪 6 Dec 23:17. January belongs to the 癸卯 year.
    EXPECT_EQ(ganZhiName(monthPillar(2024, 1, 5, 12, 0, Auto)), "甲子");  // 子 month of 癸卯
    EXPECT_EQ(ganZhiName(monthPillar(2024, 1, 7, 12, 0, Auto)), "乙丑");  // 丑 month of 癸卯
    EXPECT_EQ(ganZhiName(monthPillar(2024, 12, 5, 12, 0, Auto)), "乙亥");
    EXPECT_EQ(ganZhiName(monthPillar(2024, 12, 7, 12, 0, Auto)), "丙子");  // 子 month of 甲辰
    // A 癸 year's 寅 month is 甲寅; a 甲 year's is 丙寅.
    EXPECT_EQ(ganZhiName(monthPillar(2023, 2, 10, 0, 0, Auto)), "甲寅");
}

TEST(DayAndHourPillar, TheTwentyThreeHundredRule) {
    EXPECT_EQ(dayPillar(2000, 1, 1, 12, Auto), 55);        // 戊午
    EXPECT_EQ(dayPillar(1999, 12, 31, 23, Auto), 55);      // next day's pillar from 23:00
    EXPECT_EQ(dayPillar(1999, 12, 31, 22, Auto), 54);
    EXPECT_EQ(hourPillar(1999, 12, 31, 23, Auto), 49);     // 壬子, the 子 hour of 戊午
    EXPECT_EQ(hourPillar(2000, 1, 1, 0, Auto), 49);        // the same 子 hour
    EXPECT_EQ(ganZhiName(hourPillar(2000, 1, 1, 1, Auto)), "癸丑");
    EXPECT_EQ(ganZhiName(hourPillar(2000, 1, 1, 22, Auto)), "癸亥");
    EXPECT_EQ(ganZhiName(hourPillar(2000, 1, 1, 23, Auto)), "甲子");  // 己未 day's 子 hour
}

TEST(FourPillars, WholeMoments) {
    EXPECT_EQ(pillarsText({2024, 3, 5, 14, 7}), "甲辰丁卯戊辰己未");
    EXPECT_EQ(pillarsText({2000, 1, 1, 12, 0}), "己卯丙子戊午戊午");
}

TEST(Pillars, AcrossTheGregorianSwitchDaysAreConsecutive) {
    const int before = dayPillar(1582, 10, 4, 12, Auto);
    const int after = dayPillar(1582, 10, 15, 12, Auto);
    EXPECT_EQ(after, before % 60 + 1);
}

TEST(Pillars, YearOneAndNegativeYears) {
    // Day pillars run on continuously through year 0 and into negative years.
    EXPECT_EQ(dayPillar(1, 1, 1, 12, Auto), dayPillar(0, 12, 31, 12, Auto) % 60 + 1);
    EXPECT_EQ(dayPillar(-1, 1, 1, 12, Auto), dayPillar(-2, 12, 31, 12, Auto) % 60 + 1);
    // Year pillars step by one each year, also below zero (year 4 is 甲子).
    EXPECT_EQ(yearPillar(4, 6, 1, 0, 0, Auto), 1);
    EXPECT_EQ(yearPillar(-56, 6, 1, 0, 0, Auto), 1);
    EXPECT_EQ(yearPillar(1, 6, 1, 0, 0, Auto), 58);
    for (int y = -100; y < 100; ++y) {
        EXPECT_EQ(yearPillar(y + 1, 6, 1, 0, 0, Auto), yearPillar(y, 6, 1, 0, 0, Auto) % 60 + 1) << y;
    }
}

TEST(Pillars, DatesThatDoNotExistStayInTheCycle) {
    const CalendarKind unknown = static_cast<CalendarKind>(0);
    for (CalendarKind k : {Auto, unknown}) {
        const FourPillars p = computeFourPillars({1582, 10, 10, 12, 0}, k);
        for (int v : {p.year, p.month, p.day, p.hour}) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 60);
        }
    }
}

TEST(Pillars, AnyIntegerInputGivesACycleIndex) {
    const int values[] = {INT_MIN, -1000000, -1, 0, 1, 13, 24, 60, 1000000, INT_MAX};
    for (int y : values) {
        for (int m : values) {
            for (int d : {INT_MIN, 0, 31, INT_MAX}) {
                for (int h : {INT_MIN, 0, 23, INT_MAX}) {
                    const FourPillars p = computeFourPillars({y, m, d, h, h});
                    for (int v : {p.year, p.month, p.day, p.hour}) {
                        ASSERT_GE(v, 1);
                        ASSERT_LE(v, 60);
                    }
                }
            }
        }
    }
}
