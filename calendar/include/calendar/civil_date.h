#pragma once
// Civil dates from the continuous day count of civil.h, and the small date
// steps the lunar calendar and the term services need.

#include <compare>
#include <cstdint>

#include "calendar/civil.h"
#include "calendar/moment.h"

namespace calendar {

struct CivilDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// Days in a civil month (1..12) of the calendar in force for that month under
// `kind`: October 1582 has 31 days under every kind, the automatic one just
// skips ten of them. 0 for a month outside 1..12 or an unknown kind.
//
// February has 29 days in the leap years of the calendar in force: in the
// Julian calendar every year divisible by 4, century years included (so the
// automatic kind has 100-02-29 … 1500-02-29), in the Gregorian one the years
// divisible by 4 but not by 100, and those divisible by 400. This is the one
// source of month lengths for every reader of civil dates.
int monthLength(int year, int month, CalendarKind kind);

// The civil date whose dayCount under `kind` is `count` (the inverse of
// dayCount). Under the automatic kind, counts before 1582-10-15 are read in
// the Julian calendar. Years outside the int range are clamped to it.
CivilDate civilDateOfDayCount(std::int64_t count, CalendarKind kind);

// The day after a date (December 31 → January 1 of the next year). Dates are
// taken as given; a day past the month end also moves to the next month's
// first day. Under the automatic kind 1582-10-04 is followed by 1582-10-15.
CivilDate nextCivilDay(const CivilDate& date, CalendarKind kind);

}  // namespace calendar
