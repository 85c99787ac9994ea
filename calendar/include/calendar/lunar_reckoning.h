#pragma once
// The civil day on which the lunar calendar counts a moment: a month begins
// on the day of its new moon, and a month holds a principal term (中气) when
// the term falls on one of its days.
//
// Days are those of UTC+8, the time of 120°E that the calendar has used
// since 1929. The calendars of 1912..1928 were reckoned in Beijing local
// mean time, UTC+7:45:40, and their months begin on the days of that time.

#include <cstdint>

namespace calendar {

// Day count (civil.h) of the day that holds a civil second (civil_second.h).
std::int64_t lunarReckoningDay(std::int64_t civilSecond);

}  // namespace calendar
