#pragma once
// Civil calendar arithmetic (Julian and Gregorian) and the solar-term formula.
//
// Conventions of the whole calendar engine:
//  - years are astronomical integers (year 0 exists, negative years allowed);
//  - clock times are civil times as entered, read as UTC+8;
//  - reals are compared with the tolerance 1e-7, cycles are reduced with the
//    floor-based modulo below, and a date that does not exist gives +infinity
//    (or 0 from dayNumber) rather than a number.

#include <cstdint>

namespace calendar {

// How a date is read. Automatic switches from Julian to Gregorian in 1582:
// Julian up to 1582-10-04, Gregorian from 1582-10-15, nothing in between.
// Any other numeric value is an unknown kind: every date under it is invalid.
enum class CalendarKind : int { Automatic = 1, Gregorian = 2, Julian = 3 };

// The settings the chart uses for its pillars and for the lunar calendar and
// term services. Both are automatic and never change while the program runs.
inline constexpr CalendarKind pillarCalendarKind = CalendarKind::Automatic;
inline constexpr CalendarKind lunarCalendarKind = CalendarKind::Automatic;

// Display name of a kind: "公历", "格里历", or "儒略历" for every other value.
const char* calendarKindName(CalendarKind kind);

// Calendar in force for one date under a kind.
enum class EffectiveCalendar : int { Invalid = -1, Julian = 0, Gregorian = 1 };

inline constexpr double Tolerance = 1e-7;

// b × (a/b − floor(a/b)): in [0, b) for b > 0.
double floorMod(double a, double b);

EffectiveCalendar effectiveCalendar(int year, int month, int day, CalendarKind kind);

// Whether February of the year has 29 days in that calendar: every year
// divisible by 4 in the Julian one (see monthLength in civil_date.h).
bool isLeapYear(int year, EffectiveCalendar calendar);

// Day of the year, 1 January = 1. The day may be 0 or run past the month end
// (the sum just runs on). +infinity for a date that does not exist.
double dayOfYear(int year, int month, int day, CalendarKind kind);

// Days since the calendar's epoch (1 January of year 1 = 1); 0 when invalid.
std::int64_t dayNumber(int year, int month, int day, CalendarKind kind);

// A continuous day count shared by both calendars (Julian dates shifted by
// two days), so that consecutive civil days differ by one across 1582.
// +infinity when invalid.
double dayCount(int year, int month, int day, CalendarKind kind);

// Day of the year of solar term n (TermNumber 0..24: 0 = 冬至 of the year
// before, 3 = 立春, 24 = 冬至) with the time of day as fraction, on the scale
// dayOfYear + hour/24 + minute/1440, in UTC+8.
double termDayOfYear(int year, int termNumber, CalendarKind kind);

// Month × 100 + day of a whole day of the year; a day ≤ 0 stays in month 1.
// +infinity when the result falls into the 1582 gap under the automatic kind.
double monthDayOfDayOfYear(int year, double dayOfYearValue, CalendarKind kind);

}  // namespace calendar
