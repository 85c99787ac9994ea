#pragma once
// Everything the calendar says about one moment that a chart reads: the term
// in force, the four pillars and the lunar date, each computed once.
//
// A moment is an instant, given by its reading in UTC+8 (`moment`), and the
// local reading the day and hour pillars are taken in (`local`; the same
// reading unless a chart chooses a place and a time basis). Terms and new
// moons are instants: the term in force, the year and month pillars follow
// `moment`. The day and hour pillars follow `local` and the day-change rule;
// the lunar date is that of the pillars' day in the Chinese calendar.

#include "calendar/calendar_mode.h"
#include "calendar/lunar.h"
#include "calendar/moment.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"

namespace calendar {

struct MomentFacts {
    CivilMoment moment;      // the instant, read in UTC+8
    CalendarMode mode = DefaultCalendarMode;
    TermSpan term;           // termSpanAt(moment)
    FourPillars pillars;     // year and month from moment, day and hour from local
    LunarDate lunarDate;     // of the day the day pillar names
    CivilMoment local;       // the reading the day and hour pillars are taken in
    DayChange dayChange = DayChange::At23;

    friend bool operator==(const MomentFacts&, const MomentFacts&) = default;
};

// The facts of a moment read in UTC+8 with the day changing at 23:00.
inline MomentFacts momentFactsOf(const CivilMoment& moment, CalendarMode mode) {
    MomentFacts facts{moment, mode, termSpanAt(moment, mode), {}, lunarDateOf(moment, mode), moment, DayChange::At23};
    facts.pillars = computeFourPillars(moment, mode, facts.term);
    return facts;
}

// The facts of an instant (`beijing`, its UTC+8 reading) whose day and hour
// are read in `local` under a day-change rule.
inline MomentFacts momentFactsOf(const CivilMoment& beijing, const CivilMoment& local, DayChange dayChange,
                                 CalendarMode mode) {
    if (local == beijing && dayChange == DayChange::At23) return momentFactsOf(beijing, mode);
    MomentFacts facts{beijing, mode, termSpanAt(beijing, mode), {}, {}, local, dayChange};
    facts.pillars = computeFourPillars(beijing, mode, facts.term, local, dayChange);
    // Noon of the pillars' day: a moment no day-change rule moves.
    CivilMoment noon = pillarDayOf(local, dayChange);
    noon.hour = 12;
    facts.lunarDate = lunarDateOf(noon, mode);
    return facts;
}

}  // namespace calendar
