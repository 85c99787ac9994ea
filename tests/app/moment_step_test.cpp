#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "calendar/civil.h"
#include "chart/chart.h"
#include "qmpan/moment_step.h"

namespace {

using calendar::CivilMoment;

struct Case {
    const char* what;
    CivilMoment from;
    int hours;
    CivilMoment expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class MomentStepTest : public ::testing::TestWithParam<Case> {};

TEST_P(MomentStepTest, StepsThroughRealTime) {
    const Case& c = GetParam();
    const CivilMoment got = qmpan::stepByHours(c.from, c.hours);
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
        Case{"year end forward", {2023, 12, 31, 22, 45}, 2, {2024, 1, 1, 0, 45}},
        Case{"year start back", {2024, 1, 1, 0, 0}, -2, {2023, 12, 31, 22, 0}},
        Case{"reform gap forward", {1582, 10, 4, 23, 0}, 2, {1582, 10, 15, 1, 0}},
        Case{"reform gap back", {1582, 10, 15, 0, 10}, -2, {1582, 10, 4, 22, 10}},
        Case{"Julian leap year", {1000, 2, 28, 23, 0}, 2, {1000, 3, 1, 1, 0}},
        Case{"Julian leap year that the engine reads too", {1204, 2, 28, 23, 0}, 2, {1204, 2, 29, 1, 0}},
        Case{"starts from the clamped moment", {2000, 2, 31, 10, 0}, 2, {2000, 2, 29, 12, 0}},
        Case{"clamped day 0 steps back from day 1", {2000, 3, 0, 1, 0}, -2, {2000, 2, 29, 23, 0}},
        Case{"clamped minute", {2000, 5, 5, 5, 75}, 2, {2000, 5, 5, 7, 59}},
        Case{"first moment of the range stays", {100, 1, 1, 0, 30}, -2, {100, 1, 1, 0, 30}},
        Case{"last moment of the range stays", {9999, 12, 31, 23, 0}, 2, {9999, 12, 31, 23, 0}},
        Case{"a whole day", {2024, 3, 5, 14, 7}, 24, {2024, 3, 6, 14, 7}},
        Case{"huge steps leave the range", {2024, 3, 5, 14, 7}, 2000000000, {2024, 3, 5, 14, 7}}));

// Every date the chart engine draws as it stands, in day-count order, across
// the calendar reform and a few leap years on each side: two-hour steps must
// reach each of them in turn, and a step back must undo a step forward.
TEST(MomentStepSweep, WalksEveryDayTheEngineDrawsAcrossTheReform) {
    CivilMoment m{1498, 1, 1, 23, 30};
    double previousDay = calendar::dayCount(m.year, m.month, m.day, calendar::CalendarKind::Automatic);
    int days = 0;
    while (m.year < 1606) {
        const CivilMoment next = qmpan::stepByHours(m, 2);
        ASSERT_EQ(qmpan::stepByHours(next, -2), m) << m.year << "-" << m.month << "-" << m.day;
        ASSERT_EQ(chart::clampMoment(next), next);
        ASSERT_EQ(next.hour, (m.hour + 2) % 24);
        ASSERT_EQ(next.minute, m.minute);
        if (next.day != m.day) {
            const double day = calendar::dayCount(next.year, next.month, next.day, calendar::CalendarKind::Automatic);
            ASSERT_TRUE(std::isfinite(day)) << next.year << "-" << next.month << "-" << next.day;
            // One day on, or two where a Julian 29 February that the engine
            // cannot draw is stepped over (1500 only, in this span).
            const double gap = day - previousDay;
            if (next.year == 1500 && next.month == 3 && next.day == 1) {
                EXPECT_EQ(gap, 2.0);
            } else {
                ASSERT_EQ(gap, 1.0) << next.year << "-" << next.month << "-" << next.day;
            }
            previousDay = day;
            ++days;
        }
        m = next;
    }
    EXPECT_GT(days, 39000);
}

}  // namespace
