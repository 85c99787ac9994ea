#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "calendar/moment_step.h"

namespace {

using calendar::CalendarKind;
using calendar::CivilMoment;

constexpr calendar::YearSpan ChartYears{100, 9999};

struct Case {
    const char* what;
    CivilMoment from;
    int hours;
    CivilMoment expected;
    CalendarKind kind = CalendarKind::Automatic;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class MomentStepTest : public ::testing::TestWithParam<Case> {};

TEST_P(MomentStepTest, StepsThroughRealTime) {
    const Case& c = GetParam();
    const CivilMoment got = calendar::stepByHours(c.from, c.hours, c.kind, ChartYears);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.year << "-" << got.month << "-" << got.day << " "
                               << got.hour << ":" << got.minute;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MomentStepTest,
    ::testing::Values(
        Case{"within a day", {2024, 3, 5, 10, 7}, -2, {2024, 3, 5, 8, 7}},
        Case{"back over midnight", {2024, 3, 15, 0, 30}, -2, {2024, 3, 14, 22, 30}},
        Case{"back from 01:00", {2024, 3, 15, 1, 0}, -2, {2024, 3, 14, 23, 0}},
        Case{"forward over midnight", {2024, 3, 15, 23, 59}, 2, {2024, 3, 16, 1, 59}},
        Case{"month end forward", {2024, 1, 31, 22, 0}, 2, {2024, 2, 1, 0, 0}},
        Case{"month start back", {2024, 3, 1, 1, 5}, -2, {2024, 2, 29, 23, 5}},
        Case{"leap day forward", {2024, 2, 28, 23, 0}, 2, {2024, 2, 29, 1, 0}},
        Case{"common February", {2023, 2, 28, 23, 0}, 2, {2023, 3, 1, 1, 0}},
        Case{"Gregorian century", {1900, 2, 28, 22, 0}, 2, {1900, 3, 1, 0, 0}},
        Case{"Gregorian 400th year", {2000, 2, 28, 22, 0}, 2, {2000, 2, 29, 0, 0}},
        Case{"year end forward", {2023, 12, 31, 22, 45}, 2, {2024, 1, 1, 0, 45}},
        Case{"year start back", {2024, 1, 1, 0, 0}, -2, {2023, 12, 31, 22, 0}},
        Case{"reform gap forward", {1582, 10, 4, 23, 0}, 2, {1582, 10, 15, 1, 0}},
        Case{"reform gap back", {1582, 10, 15, 0, 10}, -2, {1582, 10, 4, 22, 10}},
        // Julian century years are leap years: their 29 February is a day
        // like any other, in both directions.
        Case{"Julian century leap day forward", {1500, 2, 28, 23, 0}, 2, {1500, 2, 29, 1, 0}},
        Case{"Julian century leap day back", {1500, 3, 1, 0, 30}, -2, {1500, 2, 29, 22, 30}},
        Case{"off the Julian leap day", {1000, 2, 29, 23, 0}, 2, {1000, 3, 1, 1, 0}},
        Case{"first leap day of the range", {100, 2, 28, 22, 0}, 2, {100, 2, 29, 0, 0}},
        Case{"Julian year not divisible by 4", {1501, 2, 28, 23, 0}, 2, {1501, 3, 1, 1, 0}},
        Case{"Gregorian kind has no 1500-02-29", {1500, 2, 28, 23, 0}, 2, {1500, 3, 1, 1, 0},
             CalendarKind::Gregorian},
        Case{"Julian kind has 1900-02-29", {1900, 2, 28, 23, 0}, 2, {1900, 2, 29, 1, 0}, CalendarKind::Julian},
        Case{"Julian kind has no gap", {1582, 10, 4, 23, 0}, 2, {1582, 10, 5, 1, 0}, CalendarKind::Julian},
        Case{"a whole day", {2024, 3, 5, 14, 7}, 24, {2024, 3, 6, 14, 7}},
        Case{"a year back", {2024, 3, 5, 14, 7}, -24 * 366, {2023, 3, 5, 14, 7}},
        Case{"first moment of the range stays", {100, 1, 1, 0, 30}, -2, {100, 1, 1, 0, 30}},
        Case{"last moment of the range stays", {9999, 12, 31, 23, 0}, 2, {9999, 12, 31, 23, 0}},
        Case{"huge steps leave the range", {2024, 3, 5, 14, 7}, 2000000000, {2024, 3, 5, 14, 7}},
        Case{"huge steps back leave the range", {2024, 3, 5, 14, 7}, -2147483647 - 1, {2024, 3, 5, 14, 7}},
        Case{"no such day stays", {2023, 2, 29, 10, 0}, 2, {2023, 2, 29, 10, 0}},
        Case{"a day of the gap stays", {1582, 10, 10, 10, 0}, 2, {1582, 10, 10, 10, 0}},
        Case{"no such hour stays", {2024, 3, 5, 24, 0}, 2, {2024, 3, 5, 24, 0}},
        Case{"a year outside the span stays", {99, 12, 31, 23, 0}, 2, {99, 12, 31, 23, 0}}));

// Two-hour steps across the reform and a few Julian leap years before it,
// 1500-02-29 among them: every civil day is reached in turn, none skipped,
// and a step back undoes a step forward.
TEST(MomentStepSweep, WalksEveryCivilDayAcrossTheReform) {
    const CalendarKind kind = CalendarKind::Automatic;
    CivilMoment m{1498, 1, 1, 23, 30};
    double previousDay = calendar::dayCount(m.year, m.month, m.day, kind);
    int days = 0;
    int julianLeapDays = 0;
    while (m.year < 1606) {
        const CivilMoment next = calendar::stepByHours(m, 2, kind, ChartYears);
        ASSERT_EQ(calendar::stepByHours(next, -2, kind, ChartYears), m) << m.year << "-" << m.month << "-" << m.day;
        ASSERT_EQ(next.hour, (m.hour + 2) % 24);
        ASSERT_EQ(next.minute, m.minute);
        if (next.day != m.day) {
            const double day = calendar::dayCount(next.year, next.month, next.day, kind);
            ASSERT_TRUE(std::isfinite(day)) << next.year << "-" << next.month << "-" << next.day;
            ASSERT_EQ(day - previousDay, 1.0) << next.year << "-" << next.month << "-" << next.day;
            ASSERT_LE(next.day, calendar::monthLength(next.year, next.month, kind));
            if (next.month == 2 && next.day == 29 && next.year < 1582) ++julianLeapDays;
            previousDay = day;
            ++days;
        }
        m = next;
    }
    EXPECT_GT(days, 39000);
    EXPECT_EQ(julianLeapDays, 21);  // 1500, 1504, ..., 1580
}

// The twelve Julian leap days the Gregorian rule would not have.
TEST(MomentStepSweep, ReachesEveryJulianCenturyLeapDay) {
    for (int year : {100, 200, 300, 500, 600, 700, 900, 1000, 1100, 1300, 1400, 1500}) {
        EXPECT_EQ(calendar::monthLength(year, 2, CalendarKind::Automatic), 29) << year;
        const CivilMoment eve{year, 2, 28, 23, 15};
        const CivilMoment leapDay{year, 2, 29, 1, 15};
        EXPECT_EQ(calendar::stepByHours(eve, 2, CalendarKind::Automatic, ChartYears), leapDay) << year;
        EXPECT_EQ(calendar::stepByHours(leapDay, -2, CalendarKind::Automatic, ChartYears), eve) << year;
    }
}

}  // namespace
