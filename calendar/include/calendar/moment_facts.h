#pragma once
// Everything the calendar says about one moment that a chart reads: the term
// in force, the four pillars and the lunar date, each computed once.

#include "calendar/calendar_mode.h"
#include "calendar/lunar.h"
#include "calendar/moment.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"

namespace calendar {

struct MomentFacts {
    CivilMoment moment;
    CalendarMode mode = DefaultCalendarMode;
    TermSpan term;           // termSpanAt
    FourPillars pillars;     // computeFourPillars(moment, mode)
    LunarDate lunarDate;     // lunarDateOf(moment, mode)

    friend bool operator==(const MomentFacts&, const MomentFacts&) = default;
};

inline MomentFacts momentFactsOf(const CivilMoment& moment, CalendarMode mode) {
    MomentFacts facts{moment, mode, termSpanAt(moment, mode), {}, lunarDateOf(moment, mode)};
    facts.pillars = computeFourPillars(moment, mode, facts.term);
    return facts;
}

}  // namespace calendar
