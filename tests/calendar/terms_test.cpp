#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "calendar/civil_second.h"
#include "calendar/terms.h"
#include "terms_at.h"

using namespace calendar;

using calendar_tests::Terms;
using calendar_tests::termsAt;


namespace {

// The first whole minute at or after a moment, and the minute before it.
CivilMoment firstMinuteFrom(const ExactMoment& m) {
    const std::int64_t s = civilSecondOf(m);
    return exactMomentOfCivilSecond((s + 59) / 60 * 60).minuteOf();
}
CivilMoment minuteBefore(const CivilMoment& m) { return exactMomentOfCivilSecond(civilSecondOf(m) - 60).minuteOf(); }

}  // namespace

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

TEST(TermSpanAt, AtAndAroundTermMoments) {
    // The formula puts 立春 2024 at 16:25:25 and 冬至 2023 at 11:23:44: the
    // minute that holds the moment still belongs to the term before.
    EXPECT_EQ(exactTermMoment(2024, 1, CalendarMode::Formula), (ExactMoment{2024, 2, 4, 16, 25, 25}));
    EXPECT_EQ(termsAt({2024, 2, 4, 16, 26}), (Terms{1, 2}));
    EXPECT_EQ(termsAt({2024, 2, 4, 16, 25}), (Terms{24, 1}));
    EXPECT_EQ(termsAt({2024, 1, 3, 12, 0}), (Terms{22, 23}));  // still 冬至 of 2023
    EXPECT_EQ(termsAt({2023, 12, 22, 11, 24}), (Terms{22, 23}));
    EXPECT_EQ(termsAt({2023, 12, 22, 11, 23}), (Terms{21, 22}));
    EXPECT_EQ(termsAt({2024, 12, 31, 23, 59}), (Terms{22, 23}));
    const TermSpan span = termSpanAt({2024, 2, 10, 0, 0}, CalendarMode::Formula);
    EXPECT_EQ(span.begins, (ExactMoment{2024, 2, 4, 16, 25, 25}));
    EXPECT_EQ(span.ends, exactTermMoment(2024, 2, CalendarMode::Formula));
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

// Years 100..9999 (the years a chart accepts), Julian ones included: every
// term is a real moment, the terms of a year come in order, and the term in
// force at each term moment is that term.
TEST(TermServices, SaneOverEveryAcceptedCentury) {
    int monthsNotHoldingTheirOwnTwo = 0;
    for (int year = 100; year <= 9999; year += 7) {
        const std::array<CivilMoment, 24> moments = termMomentsOfYear(year);
        CivilMoment previous{INT_MIN, 0, 0, 0, 0};
        for (int n = 1; n <= 24; ++n) {
            const int index = termIndexOfTermNumber(n);
            const CivilMoment& m = moments[static_cast<std::size_t>(index - 1)];
            ASSERT_EQ(m, termMoment(year, index));
            ASSERT_GE(m.year, year - 1) << year;
            ASSERT_LE(m.year, year + 1) << year;
            ASSERT_GE(m.month, 1);
            ASSERT_LE(m.month, 12);
            ASSERT_GE(m.day, 1);
            ASSERT_LE(m.day, monthLength(m.year, m.month, lunarCalendarKind)) << year << ' ' << index;
            ASSERT_GE(m.hour, 0);
            ASSERT_LE(m.hour, 23);
            ASSERT_GE(m.minute, 0);
            ASSERT_LE(m.minute, 59);
            ASSERT_GT(m, previous) << year << ' ' << index;
            previous = m;
            const ExactMoment exact = exactTermMoment(year, index, CalendarMode::Formula);
            // The exact moment lies in the minute the formula names, or ends it.
            const std::int64_t late = civilSecondOf(exact) - civilSecondOf(m);
            ASSERT_TRUE(late >= 0 && late <= 60) << year << ' ' << index;
            const Terms current = termsAt(firstMinuteFrom(exact));
            ASSERT_EQ(current.current, index) << year;
            ASSERT_EQ(current.next, index % 24 + 1) << year;
        }
        for (int month = 1; month <= 12; ++month) {
            const MonthTerms terms(year, month);
            ASSERT_GE(terms.first().index, 1);
            ASSERT_LE(terms.second().index, 24);
            if (terms.first().date.month != month || terms.second().date.month != month) ++monthsNotHoldingTheirOwnTwo;
        }
        const Terms midYear = termsAt({year, 7, 1, 12, 0});
        ASSERT_TRUE(midYear.current >= 1 && midYear.current <= 24);
        ASSERT_EQ(midYear.next, midYear.current % 24 + 1);
    }
    // Terms do drift out of their usual months in some of these years.
    EXPECT_GT(monthsNotHoldingTheirOwnTwo, 0);
}

TEST(TermServices, ExtremeYearsStayFinite) {
    for (int year : {INT_MIN, -1000000, -849, 0, 1, 10000, 1000000, INT_MAX}) {
        const CivilMoment m = termMoment(year, 1);
        EXPECT_GE(m.month, 1);
        EXPECT_LE(m.month, 12);
        EXPECT_GE(m.day, 1);
        EXPECT_LE(m.day, 31);
        const Terms c = termsAt({year, 6, 1, 0, 0});
        EXPECT_GE(c.current, 1);
        EXPECT_LE(c.current, 24);
        EXPECT_NO_THROW(MonthTerms(year, 12));
    }
}

TEST(TermSpanSearch, AgreesWithAWalkThroughTheTerms) {
    // The term in force is the last of the civil-order terms of the years
    // around the moment that is not after it, in either calendar.
    for (CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
        for (int year : {100, 1582, 1901, 1984, 2024, 2100, 5000, 9999}) {
            std::vector<std::pair<ExactMoment, int>> terms;
            for (int y = year - 1; y <= year + 1; ++y) {
                for (int n = 1; n <= 24; ++n) {
                    const int index = termIndexOfTermNumber(n);
                    terms.emplace_back(exactTermMoment(y, index, mode), index);
                }
            }
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= 28; day += 2) {
                    const CivilMoment m{year, month, day, (day * 5) % 24, day};
                    if (effectiveCalendar(year, month, day, lunarCalendarKind) == EffectiveCalendar::Invalid) continue;
                    int expected = 0;
                    for (const auto& [moment, index] : terms) {
                        if (moment > ExactMoment{m.year, m.month, m.day, m.hour, m.minute, 0}) break;
                        expected = index;
                    }
                    EXPECT_EQ(termsAt(m, mode).current, expected) << year << "-" << month << "-" << day;
                }
            }
            // From the first minute of each term of the year, that term is in force.
            for (int k = 1; k <= 24; ++k) {
                const CivilMoment from = firstMinuteFrom(exactTermMoment(year, k, mode));
                EXPECT_EQ(termsAt(from, mode).current, k) << year << " " << k;
                EXPECT_EQ(termsAt(minuteBefore(from), mode).current, k == 1 ? 24 : k - 1) << year << " " << k;
            }
        }
    }
}
