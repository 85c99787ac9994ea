#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "calendar/civil_date.h"

using namespace calendar;

TEST(CivilDateOfDayCount, InvertsDayCountForEveryKind) {
    for (CalendarKind kind : {CalendarKind::Automatic, CalendarKind::Gregorian, CalendarKind::Julian}) {
        for (int year : {-2001, -849, -1, 0, 1, 4, 100, 1582, 1600, 1900, 2000, 2100, 9999}) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= monthLength(year, month, kind); ++day) {
                    const double count = dayCount(year, month, day, kind);
                    if (count == std::numeric_limits<double>::infinity()) continue;  // the 1582 gap
                    EXPECT_EQ(civilDateOfDayCount(static_cast<std::int64_t>(count), kind),
                              (CivilDate{year, month, day}))
                        << year << '-' << month << '-' << day << " kind " << static_cast<int>(kind);
                }
            }
        }
    }
}

TEST(CivilDateOfDayCount, AutomaticKindSkipsTheTenDaysOf1582) {
    const auto count = static_cast<std::int64_t>(dayCount(1582, 10, 4, CalendarKind::Automatic));
    EXPECT_EQ(civilDateOfDayCount(count + 1, CalendarKind::Automatic), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(monthLength(1582, 10, CalendarKind::Automatic), 31);
    EXPECT_EQ(monthLength(1900, 2, CalendarKind::Automatic), 28);
    EXPECT_EQ(monthLength(1900, 2, CalendarKind::Julian), 29);
    EXPECT_EQ(monthLength(2024, 13, CalendarKind::Automatic), 0);
}

// Any day count is taken: years beyond the int range are clamped to it, and
// the count's own arithmetic never overflows.
TEST(CivilDateOfDayCount, ClampsCountsBeyondEveryYear) {
    for (CalendarKind kind : {CalendarKind::Automatic, CalendarKind::Gregorian, CalendarKind::Julian}) {
        for (std::int64_t count : {std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::min() + 1, std::int64_t{-1} << 50}) {
            EXPECT_EQ(civilDateOfDayCount(count, kind).year, INT_MIN) << count;
        }
        for (std::int64_t count : {std::numeric_limits<std::int64_t>::max(), std::int64_t{1} << 50}) {
            EXPECT_EQ(civilDateOfDayCount(count, kind).year, INT_MAX) << count;
        }
    }
}

TEST(NextCivilDay, RollsOverMonthsYearsAndTheSwitch) {
    const CalendarKind a = CalendarKind::Automatic;
    EXPECT_EQ(nextCivilDay({2024, 2, 28}, a), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(nextCivilDay({2024, 2, 29}, a), (CivilDate{2024, 3, 1}));
    EXPECT_EQ(nextCivilDay({2023, 12, 31}, a), (CivilDate{2024, 1, 1}));
    EXPECT_EQ(nextCivilDay({1582, 10, 4}, a), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(nextCivilDay({INT_MAX, 12, 31}, a), (CivilDate{INT_MAX, 1, 1}));  // no overflow
}
