// The chart window's stepping: calendar::stepByHours (tested with the
// calendar) on the moment as the engine clamps it, within the engine's years.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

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

TEST_P(MomentStepTest, StepsTheClampedMomentWithinTheEngineYears) {
    const Case& c = GetParam();
    const CivilMoment got = qmpan::stepByHours(c.from, c.hours);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.year << "-" << got.month << "-" << got.day << " "
                               << got.hour << ":" << got.minute;
    EXPECT_EQ(chart::clampMoment(got), got) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MomentStepTest,
    ::testing::Values(
        Case{"within a day", {2024, 3, 5, 10, 7}, -2, {2024, 3, 5, 8, 7}},
        Case{"reform gap forward", {1582, 10, 4, 23, 0}, 2, {1582, 10, 15, 1, 0}},
        Case{"onto a Julian century leap day", {1500, 2, 28, 23, 0}, 2, {1500, 2, 29, 1, 0}},
        Case{"back onto a Julian century leap day", {1000, 3, 1, 1, 0}, -2, {1000, 2, 29, 23, 0}},
        Case{"starts from the clamped moment", {2000, 2, 31, 10, 0}, 2, {2000, 2, 29, 12, 0}},
        Case{"clamped day 0 steps back from day 1", {2000, 3, 0, 1, 0}, -2, {2000, 2, 29, 23, 0}},
        Case{"clamped minute", {2000, 5, 5, 5, 75}, 2, {2000, 5, 5, 7, 59}},
        Case{"clamped gap day", {1582, 10, 9, 12, 0}, -24, {1582, 10, 4, 12, 0}},
        Case{"first moment of the range stays", {100, 1, 1, 0, 30}, -2, {100, 1, 1, 0, 30}},
        Case{"last moment of the range stays", {9999, 12, 31, 23, 0}, 2, {9999, 12, 31, 23, 0}},
        Case{"a year beyond the range is clamped first", {12000, 12, 31, 23, 0}, -2, {9999, 12, 31, 21, 0}},
        Case{"huge steps leave the range", {2024, 3, 5, 14, 7}, 2000000000, {2024, 3, 5, 14, 7}}));

}  // namespace

namespace {

// A step that would leave the years charted is refused, not clamped: the
// steps of the chart page are disabled there.
TEST(StepWithinYears, RefusesOnlyTheStepsThatLeaveTheYears) {
    const struct {
        CivilMoment from;
        int hours;
        std::optional<CivilMoment> expected;
    } cases[] = {
        {{100, 1, 1, 2, 0}, -2, CivilMoment{100, 1, 1, 0, 0}},
        {{100, 1, 1, 1, 59}, -2, std::nullopt},
        {{100, 1, 1, 0, 0}, -2, std::nullopt},
        {{100, 1, 1, 0, 0}, 2, CivilMoment{100, 1, 1, 2, 0}},
        {{9999, 12, 31, 21, 59}, 2, CivilMoment{9999, 12, 31, 23, 59}},
        {{9999, 12, 31, 22, 0}, 2, std::nullopt},
        {{9999, 12, 31, 23, 59}, -2, CivilMoment{9999, 12, 31, 21, 59}},
        {{2024, 3, 5, 14, 7}, 2000000000, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qmpan::stepWithinYears(c.from, c.hours), c.expected)
            << c.from.year << "-" << c.from.month << "-" << c.from.day << " " << c.from.hour << ":" << c.from.minute
            << " by " << c.hours;
    }
}

}  // namespace
