// Lunar months of the astronomical calendar: the reference months of
// 1901..2200 (tests/data/lunar_months_1901_2200.txt), the cases that sit on
// a rule's edge, and the rules themselves over the accepted years.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/astronomy.h"
#include "calendar/civil_date.h"
#include "calendar/civil_second.h"
#include "calendar/lunar_months.h"
#include "calendar/lunar_reckoning.h"
#include "calendar/new_moons.h"

using namespace calendar;

namespace {

std::int64_t count(int year, int month, int day) {
    return static_cast<std::int64_t>(dayCount(year, month, day, CalendarKind::Automatic));
}

std::string text(const LunarMonth& m) {
    const CivilDate d = civilDateOfDayCount(m.firstDay, CalendarKind::Automatic);
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           std::to_string(m.year) + "/" + (m.isLeapMonth ? "L" : "") + std::to_string(m.month);
}

}  // namespace

TEST(LunarMonths, MatchTheReference1901To2200) {
    std::ifstream in(std::string(QMPAN_TEST_DATA_DIR "/lunar_months_1901_2200.txt"));
    std::string line;
    int agreeing = 0;
    int total = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int y = 0, m = 0, d = 0;
        char dash = 0;
        LunarMonth want;
        std::string leap;
        fields >> y >> dash >> m >> dash >> d >> want.year >> want.month >> leap;
        want.isLeapMonth = leap == "L";
        want.firstDay = count(y, m, d);
        LunarMonth got = lunarMonthOfDay(want.firstDay);
        want.length = got.length;
        ++total;
        if (got == want) {
            ++agreeing;
        } else {
            ADD_FAILURE() << "got " << text(got) << ", want " << text(want);
        }
    }
    EXPECT_GT(total, 3700);
    RecordProperty("agreeingMonths", std::to_string(agreeing) + " of " + std::to_string(total));
    std::printf("lunar months 1901-2200: %d of %d agree with the reference\n", agreeing, total);
}

TEST(LunarMonths, CasesOnTheEdgeOfARule) {
    struct Case {
        CivilDate date;
        LunarDate lunar;
        const char* why;
    };
    const Case cases[] = {
        {{2033, 12, 22}, {2033, 11, 1, true}, "the first month without a principal term after 十一月 is 闰十一月"},
        {{2034, 1, 20}, {2033, 12, 1, false}, "腊月 follows the leap month"},
        {{2057, 9, 29}, {2057, 9, 1, false}, "new moon seconds after midnight"},
        {{2057, 9, 28}, {2057, 8, 30, false}, "and the day before ends the eighth month"},
        {{1914, 11, 17}, {1914, 10, 1, false}, "new moon at 23:47 Beijing mean time, 00:01 of UTC+8"},
        {{1916, 2, 3}, {1916, 1, 1, false}, "the same, at the new year"},
        {{1920, 11, 10}, {1920, 10, 1, false}, "the same in 1920"},
        {{1906, 4, 24}, {1906, 4, 1, false}, "before 1912 the day is that of UTC+8"},
        {{2024, 2, 10}, {2024, 1, 1, false}, "正月初一 2024"},
        {{2023, 3, 22}, {2023, 2, 1, true}, "闰二月 2023"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(astronomicalLunarDate(count(c.date.year, c.date.month, c.date.day)), c.lunar) << c.why;
    }
    // The new moon of 2057-09-29 falls within a minute after midnight.
    const double jd = astronomy::newMoonMoment(julianDayOfCivilSecond(civilSecondOf(CivilMoment{2057, 9, 29, 0, 0})));
    const std::int64_t s = civilSecondOfJulianDay(jd) - civilSecondOf(CivilMoment{2057, 9, 29, 0, 0});
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 60);
}

TEST(LunarMonths, TableAgreesWithTheNewMoonsItWasMadeFrom) {
    // A few months of far years, computed again from the lunar theory.
    for (int year : {100, 1000, 1582, 3000, 6000, 9999}) {
        const std::int64_t day = count(year, 6, 15);
        const std::size_t i = lunarMonthHolding(day);
        const double guess = julianDayOfCivilSecond(lunarMonthFirstDays()[i] * SecondsPerDay + 12 * 3600);
        const std::int64_t newMoonDay = lunarReckoningDay(civilSecondOfJulianDay(astronomy::newMoonMoment(guess)));
        EXPECT_EQ(newMoonDay, lunarMonthFirstDays()[i]) << year;
    }
}

// Over the accepted years: months of 29 or 30 days, twelve or thirteen of
// them from one eleventh month to the next, a leap month exactly in the
// thirteen-month spans, and the numbers in order.
TEST(LunarMonths, RulesHoldOverTheAcceptedYears) {
    for (int year = 100; year <= 9999; year += 89) {
        std::int64_t day = count(year, 1, 1);
        // Walk to the eleventh month of the span that holds 1 January.
        LunarMonth m = lunarMonthOfDay(day);
        for (int back = 0; back < 3 && !(m.month == 11 && !m.isLeapMonth); ++back) m = lunarMonthOfDay(m.firstDay - 1);
        ASSERT_TRUE(m.month == 11 && !m.isLeapMonth) << year;
        const int spanYear = m.year;
        int months = 0;
        int leaps = 0;
        int expectedNumber = 11;
        do {
            ASSERT_TRUE(m.length == 29 || m.length == 30) << year;
            if (m.isLeapMonth) {
                ++leaps;
                ASSERT_EQ(m.month, expectedNumber) << year;
            } else {
                ASSERT_EQ(m.month, months == 0 ? 11 : expectedNumber % 12 + 1) << text(m);
                expectedNumber = m.month;
            }
            ASSERT_EQ(m.year, (m.month >= 11) ? spanYear : spanYear + 1) << text(m);
            ++months;
            m = lunarMonthOfDay(m.firstDay + m.length);
        } while (!(m.month == 11 && !m.isLeapMonth) && months <= 13);
        ASSERT_TRUE(months == 12 || months == 13) << year;
        ASSERT_EQ(leaps, months - 12) << year;
    }
}
