#pragma once
// Whether a date or a moment exists as the chart reads it, and the years the
// program charts. Every reader of a date (the command line, the date page,
// the search, the case library) asks here, and words the fault its own way.
//
// A date exists when its year is one of SupportedYears, its month 1..12 and
// its day within the month of the calendar in force: Julian up to
// 1582-10-04 (so 29 February of every fourth year, 1500 included), Gregorian
// from 1582-10-15; the ten days between do not exist.

#include <cstdint>
#include <optional>

#include "calendar/civil_date.h"
#include "calendar/moment.h"

namespace calendar {

// A span of years, both ends included.
struct YearSpan {
    int first;
    int last;
    constexpr bool contains(int year) const { return year >= first && year <= last; }
};

// The years the program charts.
inline constexpr YearSpan SupportedYears{100, 9999};

// The part of a date or moment that makes it no date or moment, the first
// one in the order year, month, day, hour, minute. SwitchGap is a day of
// 1582-10-05..14, which exists in neither calendar.
enum class DateFault : std::uint8_t { Year, Month, Day, SwitchGap, Hour, Minute };

std::optional<DateFault> checkDate(int year, int month, int day);
std::optional<DateFault> checkDate(const CivilDate& date);
std::optional<DateFault> checkMoment(const CivilMoment& moment);

// A date that exists (checkDate finds no fault).
inline bool dateExists(const CivilDate& date) { return !checkDate(date); }

}  // namespace calendar
