#pragma once
// The lunation engine: new and full moons from a series in the lunation
// number, the lunar day and month of a civil date, the moon phase of the day
// and an eclipse test. Moments are in UTC+8.

#include "calendar/civil.h"

namespace calendar {

enum class MoonPhase { None, NewMoon, FullMoon };

enum class EclipseKind { None = 0, Solar = 1, TotalLunar = 2, PartialLunar = 3 };

// frac(c·k)·2π + d − e·T² − f·T³: one angle (or day offset) of the series,
// k the lunation number, T Julian centuries from 1899.5.
double phaseTerm(double k, double T, double c, double d, double e, double f);

struct LunarDayResult {
    int day = 0;                // 1..30; 0 when the date does not exist
    MoonPhase phase = MoonPhase::None;
    double phaseTime = -1;      // time of day of the phase, 0..1, or -1
    EclipseKind eclipse = EclipseKind::None;
};

// Lunar day of a civil date: days since the last new moon that began on or
// before it, plus one; with the new or full moon that falls on that day and
// whether it is an eclipse. The fixed corrections of lunar_corrections.h are
// applied.
LunarDayResult lunarDayOf(int year, int month, int day, CalendarKind kind);

// Lunar month of a civil date, 1..12, negative for a leap month; 0 when the
// date does not exist. Counts ordinary months since the new moon of
// −849-01-21 and places the leap months of the leap table. The number is
// decided on the first day of the lunar month and holds for all its days.
int lunarMonthOf(int year, int month, int day, CalendarKind kind);
// The same for a date whose lunar day (lunarDayOf) is already known.
int lunarMonthOf(int year, int month, int day, CalendarKind kind, int lunarDay);

}  // namespace calendar
