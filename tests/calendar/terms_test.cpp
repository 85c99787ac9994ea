#include <gtest/gtest.h>

#include <stdexcept>

#include "calendar/terms.h"

using namespace calendar;

TEST(TermMoment, KnownMoments) {
    EXPECT_EQ(termMoment(2024, 1), (CivilMoment{2024, 2, 4, 16, 25}));    // 立春
    EXPECT_EQ(termMoment(2023, 22), (CivilMoment{2023, 12, 22, 11, 23}));  // 冬至
    EXPECT_EQ(termMoment(2024, 4), (CivilMoment{2024, 3, 20, 11, 4}));     // 春分
    EXPECT_EQ(termMoment(2024, 22), (CivilMoment{2024, 12, 21, 17, 18}));
    EXPECT_EQ(termMoment(2024, 23).month, 1);  // 小寒 and 大寒 open the civil year
    EXPECT_EQ(termMoment(2024, 24).month, 1);
}

TEST(TermMoment, RejectsIndicesOutsideTheTerms) {
    EXPECT_THROW(termMoment(2024, 0), std::invalid_argument);
    EXPECT_THROW(termMoment(2024, 25), std::invalid_argument);
}

TEST(CurrentTerm, AtAndAroundTermMoments) {
    EXPECT_EQ(currentTerm({2024, 2, 4, 16, 25}), (CurrentTerm{1, 2}));
    EXPECT_EQ(currentTerm({2024, 2, 4, 16, 24}), (CurrentTerm{24, 1}));
    EXPECT_EQ(currentTerm({2024, 1, 3, 12, 0}), (CurrentTerm{22, 23}));  // still 冬至 of 2023
    EXPECT_EQ(currentTerm({2023, 12, 22, 11, 23}), (CurrentTerm{22, 23}));
    EXPECT_EQ(currentTerm({2023, 12, 22, 11, 22}), (CurrentTerm{21, 22}));
    EXPECT_EQ(currentTerm({2024, 12, 31, 23, 59}), (CurrentTerm{22, 23}));
}

TEST(MonthTerms, EachMonthHoldsItsTwoTerms) {
    const int expected[12][2] = {{23, 24}, {1, 2},   {3, 4},   {5, 6},   {7, 8},   {9, 10},
                                 {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}};
    for (int m = 1; m <= 12; ++m) {
        const MonthTerms terms(2024, m);
        EXPECT_EQ(terms.first().index, expected[m - 1][0]) << m;
        EXPECT_EQ(terms.second().index, expected[m - 1][1]) << m;
        EXPECT_EQ(terms.first().date.month, m);
        EXPECT_EQ(terms.second().date.month, m);
    }
    const MonthTerms february(2024, 2);
    EXPECT_EQ(february.first().day, 4);
    EXPECT_NEAR(february.first().fraction, (16 + 25.5 / 60) / 24, 1.0 / 1440);
    EXPECT_EQ(february.text(0), "立春 2月4日 16:25");
    EXPECT_THROW(static_cast<void>(february.text(2)), std::out_of_range);
}

TEST(MonthTerms, RejectsBadMonthsAndKinds) {
    EXPECT_THROW(MonthTerms(2024, 0), std::invalid_argument);
    EXPECT_THROW(MonthTerms(2024, 13), std::invalid_argument);
    EXPECT_THROW(MonthTerms(2024, 1, static_cast<CalendarKind>(0)), std::invalid_argument);
}

TEST(WholeDayTermLength, DropsTheFraction) {
    EXPECT_EQ(wholeDayTermLength(termMoment(2023, 22), termMoment(2024, 23)), 14);  // 12-22 11:23 → 01-06 04:49
    EXPECT_EQ(wholeDayTermLength(termMoment(2024, 23), termMoment(2023, 22)), 14);
    EXPECT_EQ(wholeDayTermLength({2024, 1, 1, 0, 0}, {2024, 1, 1, 23, 59}), 0);
    EXPECT_EQ(wholeDayTermLength({1582, 10, 10, 0, 0}, {2024, 1, 1, 0, 0}), 0);  // no such date
}
