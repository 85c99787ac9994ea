#pragma once
// Civil seconds: one count of seconds for every civil moment, UTC+8, with
// 0 at the midnight that opens day count 0 (civil.h). Consecutive civil
// days are 86400 apart across the 1582 change of calendar as everywhere.

#include <cstdint>

#include "calendar/moment.h"

namespace calendar {

inline constexpr std::int64_t SecondsPerDay = 86400;

// The civil second of a moment under the automatic kind. A date the kind
// skips (1582-10-05..14) is read in the Gregorian calendar.
std::int64_t civilSecondOf(const CivilMoment& moment);
std::int64_t civilSecondOf(const ExactMoment& moment);

ExactMoment exactMomentOfCivilSecond(std::int64_t second);

// The civil second of 1970-01-01 00:00: a Unix time (seconds since that
// moment in UTC) plus this is the civil second of its UTC reading.
std::int64_t unixEpochCivilSecond();

// The civil second of a UT Julian day, to the nearest second, and back.
std::int64_t civilSecondOfJulianDay(double julianDayUT);
double julianDayOfCivilSecond(std::int64_t second);

// Day count (civil.h) of a civil second.
constexpr std::int64_t dayCountOfCivilSecond(std::int64_t second) {
    return (second >= 0 ? second : second - (SecondsPerDay - 1)) / SecondsPerDay;
}

}  // namespace calendar
