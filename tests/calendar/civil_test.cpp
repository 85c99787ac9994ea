#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calendar/civil.h"

using namespace calendar;

namespace {
constexpr CalendarKind Auto = CalendarKind::Automatic;
constexpr CalendarKind Greg = CalendarKind::Gregorian;
constexpr CalendarKind Jul = CalendarKind::Julian;
const CalendarKind Unknown = static_cast<CalendarKind>(7);
}  // namespace

TEST(CalendarKindTest, NamesAndResolution) {
    EXPECT_STREQ(calendarKindName(Auto), "公历");
    EXPECT_STREQ(calendarKindName(Greg), "格里历");
    EXPECT_STREQ(calendarKindName(Jul), "儒略历");
    EXPECT_STREQ(calendarKindName(Unknown), "儒略历");

    EXPECT_EQ(effectiveCalendar(1582, 10, 4, Auto), EffectiveCalendar::Julian);
    EXPECT_EQ(effectiveCalendar(1582, 10, 5, Auto), EffectiveCalendar::Invalid);
    EXPECT_EQ(effectiveCalendar(1582, 10, 14, Auto), EffectiveCalendar::Invalid);
    EXPECT_EQ(effectiveCalendar(1582, 10, 15, Auto), EffectiveCalendar::Gregorian);
    EXPECT_EQ(effectiveCalendar(1582, 11, 1, Auto), EffectiveCalendar::Gregorian);
    EXPECT_EQ(effectiveCalendar(1583, 1, 1, Auto), EffectiveCalendar::Gregorian);
    EXPECT_EQ(effectiveCalendar(1000, 1, 1, Auto), EffectiveCalendar::Julian);
    EXPECT_EQ(effectiveCalendar(1582, 10, 10, Greg), EffectiveCalendar::Gregorian);
    EXPECT_EQ(effectiveCalendar(2000, 1, 1, Jul), EffectiveCalendar::Julian);
    EXPECT_EQ(effectiveCalendar(2000, 1, 1, Unknown), EffectiveCalendar::Invalid);
}

TEST(LeapYear, BothCalendars) {
    EXPECT_TRUE(isLeapYear(2000, EffectiveCalendar::Gregorian));
    EXPECT_FALSE(isLeapYear(1900, EffectiveCalendar::Gregorian));
    EXPECT_TRUE(isLeapYear(1900, EffectiveCalendar::Julian));
    EXPECT_TRUE(isLeapYear(2024, EffectiveCalendar::Gregorian));
    EXPECT_FALSE(isLeapYear(2023, EffectiveCalendar::Julian));
    EXPECT_TRUE(isLeapYear(0, EffectiveCalendar::Julian));
    EXPECT_TRUE(isLeapYear(-4, EffectiveCalendar::Julian));
    EXPECT_FALSE(isLeapYear(-1, EffectiveCalendar::Julian));
}

TEST(DayOfYear, RunsOnAndInvalid) {
    EXPECT_EQ(dayOfYear(2024, 1, 1, Auto), 1);
    EXPECT_EQ(dayOfYear(2024, 1, 0, Auto), 0);
    EXPECT_EQ(dayOfYear(2024, 3, 1, Auto), 61);
    EXPECT_EQ(dayOfYear(2023, 3, 1, Auto), 60);
    EXPECT_EQ(dayOfYear(1500, 3, 1, Auto), 61);  // Julian before 1582: 1500 is a leap year
    EXPECT_EQ(dayOfYear(1500, 3, 1, Greg), 60);
    EXPECT_EQ(dayOfYear(1900, 3, 1, Auto), 60);
    EXPECT_EQ(dayOfYear(2024, 1, 40, Auto), 40);
    EXPECT_EQ(dayOfYear(2024, 13, 1, Auto), 367);
    EXPECT_EQ(dayOfYear(2024, 0, 5, Auto), 5);
    EXPECT_EQ(dayOfYear(1582, 10, 10, Auto), std::numeric_limits<double>::infinity());
    EXPECT_EQ(dayOfYear(2024, 1, 1, Unknown), std::numeric_limits<double>::infinity());
}

TEST(DayNumber, EpochsAndNegativeYears) {
    EXPECT_EQ(dayNumber(1, 1, 1, Greg), 1);
    EXPECT_EQ(dayNumber(1, 1, 1, Jul), 1);
    EXPECT_EQ(dayNumber(0, 12, 31, Jul), 0);  // e = -1: floor(-1/4) = -1
    EXPECT_EQ(dayNumber(0, 1, 1, Jul), -365);
    EXPECT_EQ(dayNumber(-1, 1, 1, Jul), -730);
    EXPECT_EQ(dayNumber(2000, 1, 1, Greg), 730120);
    EXPECT_EQ(dayNumber(1582, 10, 7, Auto), 0);
    EXPECT_EQ(dayNumber(2000, 1, 1, Unknown), 0);
}

TEST(DayCount, ContinuousAcrossTheGregorianSwitch) {
    EXPECT_EQ(dayCount(1582, 10, 15, Auto) - dayCount(1582, 10, 4, Auto), 1);
    EXPECT_EQ(dayCount(1582, 10, 15, Greg) - dayCount(1582, 10, 5, Jul), 0);
    EXPECT_EQ(dayCount(2000, 1, 1, Auto), 730120);
    EXPECT_TRUE(std::isinf(dayCount(1582, 10, 10, Auto)));
    EXPECT_TRUE(std::isinf(dayCount(2000, 1, 1, Unknown)));
}

TEST(TermDayOfYear, KnownMomentsOf2024) {
    // 立春 4 Feb 16:25, 春分 20 Mar 11:04, 冬至 21 Dec 17:18 (UTC+8).
    auto at = [](int doy, int h, int m) { return doy + h / 24.0 + m / 1440.0; };
    EXPECT_NEAR(termDayOfYear(2024, 3, Auto), at(35, 16, 25), 1.0 / 1440);
    EXPECT_NEAR(termDayOfYear(2024, 6, Auto), at(80, 11, 4), 1.0 / 1440);
    EXPECT_NEAR(termDayOfYear(2024, 24, Auto), at(356, 17, 18), 1.0 / 1440);
}

TEST(TermDayOfYear, TermZeroIsTheWinterSolsticeOfTheYearBefore) {
    for (int y : {1, 1582, 1901, 2024, 2100, 9999}) {
        const double t0 = termDayOfYear(y, 0, Auto);
        const double t24 = termDayOfYear(y, 24, Auto);
        EXPECT_LT(t0, 0) << y;
        EXPECT_NEAR(t24 - t0, 365.24, 0.05) << y;
    }
}

TEST(MonthDay, OfDayOfYear) {
    EXPECT_EQ(monthDayOfDayOfYear(2024, 1, Auto), 101);
    EXPECT_EQ(monthDayOfDayOfYear(2024, 60, Auto), 229);
    EXPECT_EQ(monthDayOfDayOfYear(2023, 60, Auto), 301);
    EXPECT_EQ(monthDayOfDayOfYear(2024, 366, Auto), 1231);
    EXPECT_EQ(monthDayOfDayOfYear(2024, -9, Auto), 91);  // stays in month 1
    EXPECT_EQ(monthDayOfDayOfYear(2024, 400, Auto), 1265);  // December runs on
    // 1582 under the automatic kind: October 5..14 does not exist.
    EXPECT_TRUE(std::isinf(monthDayOfDayOfYear(1582, 273 + 7, Auto)));
    EXPECT_EQ(monthDayOfDayOfYear(1582, 273 + 4, Auto), 1004);
    EXPECT_EQ(monthDayOfDayOfYear(1582, 273 + 7, Jul), 1007);
}

TEST(FloorMod, AlwaysInRange) {
    // The formula b × (a/b − floor(a/b)) is exact only up to rounding.
    EXPECT_NEAR(floorMod(-1, 60), 59, 1e-9);
    EXPECT_NEAR(floorMod(61, 60), 1, 1e-9);
    EXPECT_NEAR(floorMod(0, 12), 0, 1e-9);
    EXPECT_NEAR(floorMod(-13, 12), 11, 1e-9);
    for (double a : {-1e12, -7.5, 0.0, 59.999, 1e12}) {
        EXPECT_GE(floorMod(a, 60), 0);
        EXPECT_LT(floorMod(a, 60), 60);
    }
}
