// The four pillars of moments over 1901..2100 against an independent
// computation (tests/data/pillars_1901_2100.txt, tools/gen-pillars-reference.js),
// many of them minutes from a month-opening term or from 23:00.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/civil_second.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "ganzhi/lookups.h"

using namespace calendar;

namespace {

// The term formula differs from the reference's term moments by less than
// 24 minutes over 1901..2100. A year or month pillar may differ from the
// reference only this close to a month-opening term.
constexpr double TermFormulaErrorMinutes = 30;

struct ReferenceMoment {
    CivilMoment moment;
    std::string year, month, day, hour;
};

std::vector<ReferenceMoment> readReferenceMoments() {
    std::ifstream in(std::string(QMPAN_TEST_DATA_DIR "/pillars_1901_2100.txt"));
    std::vector<ReferenceMoment> moments;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ReferenceMoment r;
        CivilMoment& m = r.moment;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d %n", &m.year, &m.month, &m.day, &m.hour, &m.minute,
                        &consumed) != 5) {
            ADD_FAILURE() << "unreadable line: " << line;
            continue;
        }
        // Four two-character pillars separated by blanks.
        std::vector<std::string> fields;
        std::string rest = line.substr(static_cast<std::size_t>(consumed));
        for (std::size_t start = 0; start < rest.size();) {
            const std::size_t end = rest.find(' ', start);
            fields.push_back(rest.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (fields.size() != 4) {
            ADD_FAILURE() << "unreadable line: " << line;
            continue;
        }
        r.year = fields[0];
        r.month = fields[1];
        r.day = fields[2];
        r.hour = fields[3];
        moments.push_back(r);
    }
    return moments;
}

// Minutes from a moment to the nearest month-opening term (odd TermNumber)
// of the formula, over the moment's year and its neighbours.
double minutesToNearestJie(const CivilMoment& m) {
    constexpr CalendarKind kind = pillarCalendarKind;
    const double t = dayCount(m.year, m.month, m.day, kind) + m.hour / 24.0 + m.minute / 1440.0;
    double nearest = INFINITY;
    for (int year = m.year - 1; year <= m.year + 1; ++year) {
        for (int n = 1; n <= 23; n += 2) {
            const double term = termDayOfYear(year, n, kind) + dayCount(year, 1, 0, kind);
            nearest = std::fmin(nearest, std::fabs(term - t) * 1440);
        }
    }
    return nearest;
}

std::string text(const CivilMoment& m) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    return buffer;
}

}  // namespace

TEST(PillarsReference, MomentsOf1901To2100) {
    const std::vector<ReferenceMoment> moments = readReferenceMoments();
    ASSERT_GE(moments.size(), 2000u) << "reference data missing";

    int nearTermDifferences = 0;
    int farFromTerms = 0;
    for (const ReferenceMoment& r : moments) {
        const FourPillars p = computeFourPillars(r.moment);
        const std::string year = ganzhi::ganZhiName(p.year), month = ganzhi::ganZhiName(p.month);
        EXPECT_EQ(ganzhi::ganZhiName(p.day), r.day) << text(r.moment);
        EXPECT_EQ(ganzhi::ganZhiName(p.hour), r.hour) << text(r.moment);
        const double minutes = minutesToNearestJie(r.moment);
        if (minutes > TermFormulaErrorMinutes) ++farFromTerms;
        if (year == r.year && month == r.month) continue;
        if (minutes <= TermFormulaErrorMinutes) {
            ++nearTermDifferences;
        } else {
            ADD_FAILURE() << text(r.moment) << ": " << year << ' ' << month << ", want " << r.year << ' ' << r.month
                          << " (" << minutes << " minutes from a 节)";
        }
    }
    // Most moments lie minutes from a term, and many of those fall on the
    // other side of the formula's moment; the rest must all agree.
    RecordProperty("nearTermDifferences", nearTermDifferences);
    EXPECT_GE(farFromTerms, 1000);
}

// The astronomical terms lie seconds from the reference's, so the year and
// month pillars agree everywhere but in the minute that holds a 节, where
// the two moments may fall either side of the minute's start.
TEST(PillarsReference, MomentsOf1901To2100InAstronomicalMode) {
    constexpr CalendarMode mode = CalendarMode::Astronomical;
    const std::vector<ReferenceMoment> moments = readReferenceMoments();
    ASSERT_GE(moments.size(), 2000u) << "reference data missing";
    int differences = 0;
    for (const ReferenceMoment& r : moments) {
        const FourPillars p = computeFourPillars(r.moment, mode);
        EXPECT_EQ(ganzhi::ganZhiName(p.day), r.day) << text(r.moment);
        EXPECT_EQ(ganzhi::ganZhiName(p.hour), r.hour) << text(r.moment);
        if (ganzhi::ganZhiName(p.year) == r.year && ganzhi::ganZhiName(p.month) == r.month) continue;
        ++differences;
        const TermSpan span = termSpanAt(r.moment, mode);
        const std::int64_t s = civilSecondOf(r.moment);
        const std::int64_t fromTerm = std::min(s - civilSecondOf(span.begins), civilSecondOf(span.ends) - s);
        EXPECT_LT(fromTerm, 60) << text(r.moment) << ": " << ganzhi::ganZhiName(p.year) << ' '
                                << ganzhi::ganZhiName(p.month) << ", want " << r.year << ' ' << r.month;
    }
    RecordProperty("differencesInTheMinuteOfATerm", differences);
}
