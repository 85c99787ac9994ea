#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <utility>

#include "calendar/civil_date.h"
#include "calendar/leap_months.h"
#include "calendar/lunar.h"

using namespace calendar;

namespace {
LunarDate lunar(int month, int day, bool leap, int lunarYear) { return {lunarYear, month, day, leap}; }
}  // namespace

TEST(LunarDateOf, KnownDates) {
    struct Case {
        CivilMoment moment;
        LunarDate expected;
    };
    const Case cases[] = {
        {{2024, 2, 9, 12, 0}, lunar(12, 30, false, 2023)},
        {{2024, 2, 10, 12, 0}, lunar(1, 1, false, 2024)},
        {{2024, 1, 15, 12, 0}, lunar(12, 5, false, 2023)},
        {{2023, 3, 22, 12, 0}, lunar(2, 1, true, 2023)},
        {{2023, 4, 19, 12, 0}, lunar(2, 29, true, 2023)},
        {{2023, 4, 20, 12, 0}, lunar(3, 1, false, 2023)},
        {{2020, 5, 23, 12, 0}, lunar(4, 1, true, 2020)},
        {{2020, 6, 21, 12, 0}, lunar(5, 1, false, 2020)},
        {{2033, 12, 22, 12, 0}, lunar(11, 1, true, 2033)},
        {{2034, 1, 20, 12, 0}, lunar(12, 1, false, 2033)},
        {{2000, 1, 1, 12, 0}, lunar(11, 25, false, 1999)},
        // From 23:00 the next civil day's lunar date applies.
        {{2024, 2, 9, 23, 30}, lunar(1, 1, false, 2024)},
        {{2024, 2, 9, 22, 59}, lunar(12, 30, false, 2023)},
        {{2023, 12, 31, 23, 30}, lunar(11, 20, false, 2023)},  // = 2024-01-01
        {{2024, 1, 1, 0, 0}, lunar(11, 20, false, 2023)},
        {{2100, 12, 31, 23, 30}, lunar(12, 2, false, 2100)},  // = 2101-01-01
        // Months whose new moon the series puts across midnight.
        {{1914, 11, 17, 12, 0}, lunar(10, 1, false, 1914)},
        {{2018, 11, 7, 12, 0}, lunar(9, 30, false, 2018)},
        {{2018, 11, 8, 12, 0}, lunar(10, 1, false, 2018)},
        {{2025, 4, 27, 12, 0}, lunar(3, 30, false, 2025)},
        {{2025, 4, 28, 12, 0}, lunar(4, 1, false, 2025)},
    };
    for (const Case& c : cases) {
        const LunarDate got = lunarDateOf(c.moment);
        EXPECT_EQ(got, c.expected) << c.moment.year << '-' << c.moment.month << '-' << c.moment.day << ' '
                                   << c.moment.hour << ": got " << got.year << '/' << (got.isLeapMonth ? "L" : "")
                                   << got.month << '/' << got.day;
    }
}

TEST(LunarDateOf, AnyMomentGivesADate) {
    const int values[] = {INT_MIN, -1000, -849, 0, 1, 12, 13, 31, 1582, 2100, 9999, INT_MAX};
    for (int y : values) {
        for (int m : values) {
            for (int d : values) {
                for (int h : {INT_MIN, 0, 23, INT_MAX}) {
                    const LunarDate l = lunarDateOf({y, m, d, h, 0});
                    ASSERT_GE(l.month, 1);
                    ASSERT_LE(l.month, 12);
                    ASSERT_GE(l.day, 1);
                    ASSERT_LE(l.day, 30);
                    ASSERT_GE(l.year, FirstLeapTableYear - 1);
                    ASSERT_LE(l.year, SupportedYears.last + 1);
                }
            }
        }
    }
}

// Past the formula's leap table the months are the new moons' own: the
// formula gives the astronomical calendar's date, with its own year.
TEST(LunarDateOf, FormulaPastItsLeapTableFollowsTheNewMoons) {
    EXPECT_TRUE(formulaHasLunarTable(2100));
    EXPECT_FALSE(formulaHasLunarTable(2101));
    for (const CivilMoment m : {CivilMoment{2101, 1, 1, 12, 0}, CivilMoment{2150, 6, 1, 12, 0},
                                CivilMoment{2500, 3, 1, 12, 0}, CivilMoment{9999, 12, 31, 23, 30}}) {
        const LunarDate formula = lunarDateOf(m, CalendarMode::Formula);
        EXPECT_EQ(formula, lunarDateOf(m, CalendarMode::Astronomical)) << m.year;
        EXPECT_GE(formula.year, m.year - 1) << m.year;
    }
    EXPECT_EQ(lunarDateOf({2150, 6, 1, 12, 0}, CalendarMode::Formula).year, 2150);
}

// The name of the lunar year changes at 正月初一 and on no other day, in
// both modes: the early centuries, where the formula's new year wanders
// far from the solar one, and the years around today. (In a few early years
// the formula's month numbers skip or repeat one: the month after a leap
// twelfth month may be numbered 二月, with no 正月 between, and its first
// day then begins the year; a 正月 that follows a 正月 begins none.)
TEST(LunarDateOf, TheYearChangesOnlyAtTheNewYear) {
    for (const CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
        for (const auto [first, last] : {std::pair{100, 400}, std::pair{1890, 2110}}) {
            LunarDate previous = lunarDateOf({first, 1, 1, 12, 0}, mode);
            int changes = 0;
            for (int year = first; year <= last; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    for (int day = 1; day <= monthLength(year, month, lunarCalendarKind); ++day) {
                        if (effectiveCalendar(year, month, day, lunarCalendarKind) == EffectiveCalendar::Invalid) continue;
                        const LunarDate today = lunarDateOf({year, month, day, 12, 0}, mode);
                        const bool newYear =
                                today.day == 1 && !today.isLeapMonth &&
                                ((today.month == 1 && previous.month != 1) || (today.month == 2 && previous.month == 12));
                        if (today.year != previous.year) {
                            ASSERT_TRUE(newYear) << calendarModeName(mode) << " " << year << '-' << month << '-' << day
                                                 << ": " << previous.year << " → " << today.year;
                            ASSERT_EQ(today.year, previous.year + 1) << year << '-' << month << '-' << day;
                            ++changes;
                        } else {
                            ASSERT_FALSE(newYear && year > first) << calendarModeName(mode) << " " << year << '-'
                                                                  << month << '-' << day;
                        }
                        previous = today;
                    }
                }
            }
            EXPECT_GE(changes, last - first) << calendarModeName(mode);
        }
    }
}

TEST(LunarDay, TheTenDaysSkippedIn1582ReadAsGregorian) {
    EXPECT_EQ(LunarDay(1582, 10, 10).date(), LunarDay(1582, 9, 30).date());
    EXPECT_EQ(LunarDay(1582, 10, 15).day(), LunarDay(1582, 10, 4).day() % 30 + 1);
}

TEST(LunarDay, RejectsDatesThatAreNoDates) {
    EXPECT_THROW(LunarDay(2024, 0, 1), std::invalid_argument);
    EXPECT_THROW(LunarDay(2024, 2, 30), std::invalid_argument);
    EXPECT_THROW(LunarDay(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(LunarDay(2024, 1, 1, static_cast<CalendarKind>(9)), std::invalid_argument);
}

TEST(LunarDay, DayAndMonthNames) {
    const struct {
        int year, month, day;
        const char* monthName;
        const char* dayName;
    } cases[] = {
        {2024, 2, 10, "正", "初一"},   {2024, 2, 19, "正", "初十"},   {2024, 2, 20, "正", "十一"},
        {2024, 2, 29, "正", "廿十"},   {2024, 3, 1, "正", "廿一"},    {2024, 2, 9, "十二", "三十"},
        {2023, 3, 22, "闰二", "初一"}, {2023, 12, 13, "十一", "初一"}, {2023, 11, 13, "十", "初一"},
        {2033, 12, 22, "闰十一", "初一"},
    };
    for (const auto& c : cases) {
        const LunarDay l(c.year, c.month, c.day);
        EXPECT_EQ(l.monthName(), c.monthName) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(l.dayName(), c.dayName) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(LunarDay, NewAndFullMoons) {
    const LunarDay newMoon(2024, 2, 10);  // 06:59 UTC+8
    EXPECT_EQ(newMoon.phase(), MoonPhase::NewMoon);
    EXPECT_EQ(newMoon.phaseName(), "newMoon");
    EXPECT_EQ(newMoon.chinesePhaseName(), "朔");
    EXPECT_EQ(newMoon.phaseTimeText(), "6:59");
    EXPECT_NEAR(newMoon.phaseTime(), (6 + 59.0 / 60) / 24, 5.0 / 1440);

    const LunarDay fullMoon(2024, 2, 24);  // 20:30 UTC+8
    EXPECT_EQ(fullMoon.phase(), MoonPhase::FullMoon);
    EXPECT_EQ(fullMoon.phaseName(), "fullMoon");
    EXPECT_EQ(fullMoon.chinesePhaseName(), "望");
    EXPECT_NEAR(fullMoon.phaseTime(), (20 + 30.0 / 60) / 24, 5.0 / 1440);

    const LunarDay plain(2024, 2, 15);
    EXPECT_EQ(plain.phase(), MoonPhase::None);
    EXPECT_EQ(plain.phaseName(), "none");
    EXPECT_EQ(plain.chinesePhaseName(), "");
    EXPECT_EQ(plain.phaseTime(), -1);
    EXPECT_EQ(plain.phaseTimeText(), "");
    EXPECT_EQ(plain.eclipse(), EclipseKind::None);
    EXPECT_EQ(plain.eclipseName(), "");
}

TEST(LunarDay, CorrectedNewMoonKeepsItsPhaseOnTheCorrectedDay) {
    const LunarDay l(1914, 11, 17);  // the series puts this new moon just after midnight
    EXPECT_EQ(l.phase(), MoonPhase::NewMoon);
    EXPECT_GE(l.phaseTime(), 0.9);
    EXPECT_EQ(LunarDay(1914, 11, 18).phase(), MoonPhase::None);
}

// Eclipses in UTC+8: the series finds all of these; it tells total from
// partial lunar eclipses only roughly (penumbral ones count as partial).
TEST(LunarDay, KnownEclipses) {
    const struct {
        int year, month, day;
        EclipseKind kind;
        const char* name;
    } cases[] = {
        {2009, 7, 22, EclipseKind::Solar, "日食"},        // total solar eclipse
        {2024, 4, 9, EclipseKind::Solar, "日食"},         // total solar eclipse (8 April UTC)
        {2020, 6, 21, EclipseKind::Solar, "日食"},        // annular solar eclipse
        {2018, 1, 31, EclipseKind::TotalLunar, "月全食"},  // total lunar eclipse
        {2022, 11, 8, EclipseKind::TotalLunar, "月全食"},
        {2025, 9, 8, EclipseKind::TotalLunar, "月全食"},   // 7 September UTC
        {2024, 3, 25, EclipseKind::PartialLunar, "月偏食"},
        {2024, 2, 10, EclipseKind::None, ""},            // an ordinary new moon
        {2024, 2, 24, EclipseKind::None, ""},            // an ordinary full moon
    };
    for (const auto& c : cases) {
        const LunarDay l(c.year, c.month, c.day);
        EXPECT_EQ(l.eclipse(), c.kind) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(l.eclipseName(), c.name) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(LeapMonths, TableValuesAndCounts) {
    const struct {
        int year, leapMonth;
    } cases[] = {{1984, 10}, {2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},  {2012, 4}, {2014, 9}, {2017, 6},
                 {2020, 4},  {2023, 2}, {2025, 6}, {2028, 5}, {2033, 11}, {-849, 0}, {-848, 12}, {2024, 0}};
    for (const auto& c : cases) EXPECT_EQ(leapMonth(c.year), c.leapMonth) << c.year;
    EXPECT_EQ(leapMonth(-850), 0);
    EXPECT_EQ(leapMonth(2101), 0);

    const int firstCounts[] = {0, 1, 1, 1, 2, 2, 2, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(leapCount(-849 + i), firstCounts[i]);
    EXPECT_EQ(leapCount(0), leapCount(-1));
    EXPECT_EQ(leapCount(2100), 1060);
    EXPECT_EQ(leapCount(INT_MAX), 1060);
    EXPECT_EQ(leapCount(INT_MIN), 0);
    EXPECT_EQ(leapCount(2023) - leapCount(2022), 1);
    EXPECT_EQ(leapCount(2024) - leapCount(2023), 0);
}

// Years 100..9999 (the years a chart accepts): every moment gives a date in
// range, and before 2101 the lunar days run on day by day, the month
// changing only with a new moon. (Before 1901 the month after a new moon
// occasionally repeats the number of the one before: the leap table and
// the count of lunations do not always agree there.)
TEST(LunarDateOf, SaneOverEveryAcceptedCentury) {
    for (int year = 100; year <= 9999; year += 13) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15, 28}) {
                for (int hour : {12, 23}) {
                    const LunarDate l = lunarDateOf({year, month, day, hour, 30});
                    ASSERT_TRUE(l.month >= 1 && l.month <= 12 && l.day >= 1 && l.day <= 30) << year;
                }
            }
        }
    }
    for (int year = 100; year <= 2100; year += 10) {
        LunarDay previous(year, 1, 1);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= monthLength(year, month, lunarCalendarKind); ++day) {
                if (month == 1 && day == 1) continue;
                if (effectiveCalendar(year, month, day, lunarCalendarKind) == EffectiveCalendar::Invalid) continue;
                const LunarDay today(year, month, day);
                const bool newMonth = today.day() == 1;
                ASSERT_TRUE(newMonth ? previous.day() >= 29 : today.day() == previous.day() + 1)
                    << year << '-' << month << '-' << day;
                if (!newMonth) {
                    ASSERT_EQ(today.signedMonth(), previous.signedMonth()) << year << '-' << month << '-' << day;
                }
                previous = today;
            }
        }
    }
}
