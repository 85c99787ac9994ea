#pragma once
// The four pillars (year, month, day and hour stem-branch pairs) of a moment.
//
// The year changes at the moment of 立春, the month at each 节, the day (and
// with it the hour's stem) at 23:00. Results are sixty-cycle indices 1..60
// (1 = 甲子) for every input; a date that does not exist (the 1582 gap under
// the automatic kind, an unknown kind) has no pillar and gives 1.

#include "calendar/calendar_mode.h"
#include "calendar/civil.h"
#include "calendar/moment.h"
#include "calendar/terms.h"

namespace calendar {

struct FourPillars {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 1;

    friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

int yearPillar(int year, int month, int day, int hour, int minute, CalendarKind kind);
int monthPillar(int year, int month, int day, int hour, int minute, CalendarKind kind);
int dayPillar(int year, int month, int day, int hour, CalendarKind kind);
int hourPillar(int year, int month, int day, int hour, CalendarKind kind);

FourPillars computeFourPillars(const CivilMoment& moment, CalendarKind kind = pillarCalendarKind);

// The pillars of a moment (pillarCalendarKind) on the terms of a calendar
// mode (terms.h): the year changes at the exact moment of 立春 and the month
// at the exact moment of each 节, so that the pillars and the term in force
// always change together. In formula mode this is computeFourPillars above
// for every moment of the years 1583..8455; in the Julian years from about
// 650 and after about 8455 the formula moves some 节 out of the civil month
// whose pillar they open, and there the month pillar above does not follow
// the 节 while this one does.
FourPillars computeFourPillars(const CivilMoment& moment, CalendarMode mode);

// The same with the term in force at the moment already known (termSpanAt).
FourPillars computeFourPillars(const CivilMoment& moment, CalendarMode mode, const TermSpan& termInForce);

// When the day pillar changes: at 23:00 (the 子 hour opens the next day, the
// reading of every chart so far) or at midnight (a 23:xx moment keeps its
// own day; its hour is still the next day's 子 hour, the 晚子时).
enum class DayChange { At23, AtMidnight };

// The pillars of an instant read at a place: the year and month pillars from
// the instant (`beijing`, the instant's reading in UTC+8, with the term in
// force there), the day and hour pillars from `local`, the reading of the
// same instant in the local time a chart chooses, under a day-change rule.
// With local == beijing and DayChange::At23 this is computeFourPillars above.
FourPillars computeFourPillars(const CivilMoment& beijing, CalendarMode mode, const TermSpan& termInForce,
                               const CivilMoment& local, DayChange dayChange);

// The civil date whose day pillar a local reading has under a rule: its own
// date, or at 23:xx under DayChange::At23 the next one (at 00:00).
CivilMoment pillarDayOf(const CivilMoment& local, DayChange dayChange);

}  // namespace calendar
