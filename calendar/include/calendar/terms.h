#pragma once
// Solar-term moments: the terms of a civil month, the moment of a term in a
// year, the term in force at a moment. Term indices run 1..24 (1 = 立春 …
// 22 = 冬至, 23 = 小寒, 24 = 大寒); moments are civil times in UTC+8.
//
// Two calendars give the moments (calendar_mode.h): the term formula of
// civil.h, and the astronomical terms of astronomical_terms.h. The month
// table and termMoment below are the formula's, to the minute (seconds
// dropped); the services that take a mode give moments to the second.
//
// The terms of a year are computed once per calendar mode, on first use,
// and kept for the life of the program; any thread may ask.
//
// Term years are taken as asked (no clamping to the years of the lunar
// tables); only years beyond ±TermYearLimit are read as the nearest limit,
// where the formula has long stopped meaning anything but stays finite.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/calendar_mode.h"
#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "calendar/moment.h"

namespace calendar {

inline constexpr int TermYearLimit = 99999;

// Civil order of the terms inside one year: 小寒 (23), 大寒 (24), 立春 (1) …
// 冬至 (22). The TermNumber of civil.h is this position + 1.
int termIndexOfTermNumber(int termNumber);  // 1..24 for any integer
int termNumberOfTermIndex(int termIndex);   // 1..24 for an index 1..24

// The two solar terms that fall in one civil month.
class MonthTerms {
public:
    struct Term {
        int index = 0;          // term index 1..24
        int day = 0;            // day of the month
        double fraction = 0;    // time of day, 0..1
        CivilDate date;         // the term's civil date (its month is normally this one)
    };

    // Throws std::invalid_argument for a month outside 1..12 or a kind that
    // is none of the three.
    MonthTerms(int year, int month, CalendarKind kind = lunarCalendarKind);

    const Term& first() const { return terms_[0]; }
    const Term& second() const { return terms_[1]; }
    // Name, date and time of a term, for display ("立春 2月4日 16:25");
    // `which` is 0 or 1 (std::out_of_range otherwise).
    const std::string& text(int which) const { return texts_.at(static_cast<std::size_t>(which)); }

private:
    std::array<Term, 2> terms_{};
    std::array<std::string, 2> texts_{};
};

// Moment of term index 1..24 in civil year `year` (seconds dropped). The
// moment is where the formula puts the term; in a far year that can be a day
// of the neighbouring month or even year. Throws std::invalid_argument for an
// index outside 1..24.
CivilMoment termMoment(int year, int termIndex);

// The moments of all 24 terms of a civil year, entry k - 1 for term index k.
std::array<CivilMoment, 24> termMomentsOfYear(int year);

// Moment of term index 1..24 in civil year `year` to the second. In
// formula mode it is the first whole second at or after the formula's
// moment (less the tolerance of civil.h), the second from which the pillars
// count the term as begun. Throws std::invalid_argument for an index
// outside 1..24.
ExactMoment exactTermMoment(int year, int termIndex, CalendarMode mode);

// The same moment as a civil second (civil_second.h).
std::int64_t termSecondOf(int year, int termIndex, CalendarMode mode);

// The term in force and the next term, with their exact moments.
struct TermSpan {
    int current = 0;
    int next = 0;
    ExactMoment begins;  // the moment of `current`
    ExactMoment ends;    // the moment of `next`

    friend bool operator==(const TermSpan&, const TermSpan&) = default;
};

// The term in force: a moment at or after a term's exact moment belongs to
// that term, a moment before it (even in the same minute) to the term
// before. A date that the automatic kind skips (1582-10-05..14) is read in
// the Gregorian calendar.
TermSpan termSpanAt(const CivilMoment& moment, CalendarMode mode);

// Whole days between two term moments (absolute difference, fraction
// dropped); 0 when either is no date (the 1582 gap).
int wholeDayTermLength(const CivilMoment& a, const CivilMoment& b);
// The same for exact moments, to the second.
int wholeDaysBetween(const ExactMoment& a, const ExactMoment& b);

}  // namespace calendar
