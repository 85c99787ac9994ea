// Astronomical solar terms against the reference moments of 1901..2100
// (tests/data/solar_terms_1901_2100.txt, tools/gen-term-reference.js), and
// the agreement of the term in force with the year and month pillars at
// every term moment, in both calendar modes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/astronomical_terms.h"
#include "calendar/civil_second.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "terms_at.h"

using namespace calendar;

using calendar_tests::Terms;
using calendar_tests::termsAt;


namespace {

constexpr CalendarMode Astronomical = CalendarMode::Astronomical;
constexpr CalendarMode Formula = CalendarMode::Formula;

struct ReferenceTerm {
    int year;
    int index;
    ExactMoment moment;
};

std::vector<ReferenceTerm> readReferenceTerms() {
    std::ifstream in(std::string(QMPAN_TEST_DATA_DIR "/solar_terms_1901_2100.txt"));
    std::vector<ReferenceTerm> terms;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int year = 0;
        fields >> year;
        for (int n = 1; n <= 24; ++n) {
            std::string t;
            fields >> t;
            ExactMoment m{year, 0, 0, 0, 0, 0};
            if (t.size() != 10 || std::sscanf(t.c_str(), "%2d%2d%2d%2d%2d", &m.month, &m.day, &m.hour, &m.minute,
                                              &m.second) != 5) {
                ADD_FAILURE() << "unreadable line: " << line;
                break;
            }
            terms.push_back({year, termIndexOfTermNumber(n), m});
        }
    }
    return terms;
}

std::string text(const ExactMoment& m) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                  m.second);
    return buffer;
}

CivilMoment firstMinuteFrom(const ExactMoment& m) {
    return exactMomentOfCivilSecond((civilSecondOf(m) + 59) / 60 * 60).minuteOf();
}
CivilMoment minuteBefore(const CivilMoment& m) { return exactMomentOfCivilSecond(civilSecondOf(m) - 60).minuteOf(); }

int branchOf(int ganZhi) { return (ganZhi - 1) % 12 + 1; }  // 子 = 1

}  // namespace

TEST(AstronomicalTerms, WithinAMinuteOfTheReference1901To2100) {
    const std::vector<ReferenceTerm> reference = readReferenceTerms();
    ASSERT_EQ(reference.size(), 4800u) << "reference data missing";
    double worst = 0;
    double total = 0;
    for (const ReferenceTerm& r : reference) {
        const ExactMoment ours = exactTermMoment(r.year, r.index, Astronomical);
        const double seconds = std::fabs(static_cast<double>(civilSecondOf(ours) - civilSecondOf(r.moment)));
        EXPECT_LE(seconds, 60) << r.year << " term " << r.index << ": " << text(ours) << ", reference "
                               << text(r.moment);
        worst = std::fmax(worst, seconds);
        total += seconds;
    }
    RecordProperty("maxSeconds", std::to_string(worst));
    RecordProperty("meanSeconds", std::to_string(total / static_cast<double>(reference.size())));
    std::printf("terms 1901-2100 against the reference: max %.0f s, mean %.2f s\n", worst,
                total / static_cast<double>(reference.size()));
}

TEST(AstronomicalTerms, Lichun2024) {
    // 16:27:07 by the reference, 16:26:53 in the almanacs.
    const std::int64_t ours = civilSecondOf(exactTermMoment(2024, 1, Astronomical));
    EXPECT_LE(std::abs(ours - civilSecondOf(ExactMoment{2024, 2, 4, 16, 27, 7})), 60);
    EXPECT_LE(std::abs(ours - civilSecondOf(ExactMoment{2024, 2, 4, 16, 26, 53})), 60);
}

TEST(AstronomicalTerms, InOrderAndInTheirYearOverTheAcceptedYears) {
    for (int year = 99; year <= 10000; year += 53) {
        const std::array<std::int64_t, 24>& seconds = astronomicalTermSeconds(year);
        std::int64_t previous = 0;
        for (int n = 1; n <= 24; ++n) {
            const std::int64_t s = seconds[static_cast<std::size_t>(termIndexOfTermNumber(n) - 1)];
            // 小寒 may open the list from the end of the year before (Julian years).
            const ExactMoment m = exactMomentOfCivilSecond(s);
            if (n == 1 && m.year == year - 1) {
                EXPECT_GE(m.day, 20) << year;
                EXPECT_EQ(m.month, 12) << year;
            } else {
                EXPECT_EQ(m.year, year) << year << " term number " << n;
            }
            if (n > 1) {
                // The Sun takes 14.7 to 15.8 days for 15° of longitude.
                EXPECT_GT(s - previous, 14 * SecondsPerDay) << year << " term number " << n;
                EXPECT_LT(s - previous, 16 * SecondsPerDay) << year << " term number " << n;
            }
            previous = s;
        }
    }
}

// At every term moment the term in force and the pillars change together:
// in the minute before the term's first whole minute the term before is in
// force, from it the term itself; the year pillar turns there only at 立春,
// the month pillar at every 节 and never at a 中气, to the month the 节 opens.
TEST(TermsAndPillars, AgreeAtEveryTermMomentInBothModes) {
    std::vector<int> years;
    for (int y = 1901; y <= 2100; ++y) years.push_back(y);
    for (int y = 100; y <= 9999; y += 97) years.push_back(y);
    for (CalendarMode mode : {Formula, Astronomical}) {
        int checked = 0;
        for (int year : years) {
            for (int k = 1; k <= 24; ++k) {
                const CivilMoment at = firstMinuteFrom(exactTermMoment(year, k, mode));
                const CivilMoment before = minuteBefore(at);
                ASSERT_EQ(termsAt(at, mode).current, k) << year << ' ' << k;
                ASSERT_EQ(termsAt(before, mode).current, k == 1 ? 24 : k - 1) << year << ' ' << k;
                const FourPillars p = computeFourPillars(at, mode);
                const FourPillars q = computeFourPillars(before, mode);
                ASSERT_EQ(p.year != q.year, k == 1) << year << ' ' << k << ' ' << static_cast<int>(mode);
                ASSERT_EQ(p.month != q.month, k % 2 == 1) << year << ' ' << k << ' ' << static_cast<int>(mode);
                const int jie = k % 2 == 1 ? k : k - 1;
                ASSERT_EQ(branchOf(p.month), ((jie + 1) / 2 + 1) % 12 + 1) << year << ' ' << k;  // 立春 opens 寅 (3)
                if (k == 1) {
                    ASSERT_EQ(p.year, ((year - 4) % 60 + 60) % 60 + 1) << year;
                }
                ++checked;
            }
        }
        EXPECT_EQ(checked, static_cast<int>(years.size()) * 24);
    }
}

// The years people chart are read from a generated table: it must hold what
// the computation gives, to the second, for every year it covers.
TEST(AstronomicalTerms, TheTableIsTheComputation) {
    for (int year = TermTableFirstYear; year <= TermTableLastYear; ++year) {
        ASSERT_EQ(astronomicalTermSeconds(year), computeAstronomicalTermSeconds(year)) << year;
    }
    // Outside it the terms are computed, and kept.
    EXPECT_EQ(&astronomicalTermSeconds(1500), &astronomicalTermSeconds(1500));
    EXPECT_EQ(astronomicalTermSeconds(2300), computeAstronomicalTermSeconds(2300));
}
