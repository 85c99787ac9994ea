#pragma once
// Solar-term moments: the terms of a civil month, the moment of a term in a
// year, the term in force at a moment. Term indices run 1..24 (1 = 立春 …
// 22 = 冬至, 23 = 小寒, 24 = 大寒); moments are civil times in UTC+8.

#include <array>
#include <string>

#include "calendar/civil.h"
#include "calendar/moment.h"

namespace calendar {

// The two solar terms that fall in one civil month.
class MonthTerms {
public:
    struct Term {
        int index = 0;          // term index 1..24
        int day = 0;            // day of the month
        double fraction = 0;    // time of day, 0..1
    };

    MonthTerms(int year, int month, CalendarKind kind = lunarCalendarKind);

    const Term& first() const { return terms_[0]; }
    const Term& second() const { return terms_[1]; }
    // Name, date and time of a term, for display ("立春 2月4日 16:25").
    const std::string& text(int which) const { return texts_[static_cast<std::size_t>(which)]; }

private:
    std::array<Term, 2> terms_{};
    std::array<std::string, 2> texts_{};
};

// Moment of term index 1..24 in civil year `year` (seconds dropped).
CivilMoment termMoment(int year, int termIndex);

struct CurrentTerm {
    int current = 0;  // the last term whose moment is at or before the moment
    int next = 0;     // the first term strictly after it
};
CurrentTerm currentTerm(const CivilMoment& moment);

// Whole days between two term moments (absolute difference, fraction dropped).
int wholeDayTermLength(const CivilMoment& a, const CivilMoment& b);

}  // namespace calendar
