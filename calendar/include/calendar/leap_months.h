#pragma once
// Leap months of the traditional Chinese calendar for the lunar years
// -849..2100.

namespace calendar {

inline constexpr int FirstLeapTableYear = -849;
inline constexpr int LastLeapTableYear = 2100;

// The month after which lunar year `year` inserts its leap month, 1..12, or 0
// when it has none. Years outside the table have none.
int leapMonth(int year);

// Leap months from -849 up to and including lunar year `year`. The count
// skips year 0 (it reads as year -1); years before the table give 0, years
// after it the count of 2100.
int leapCount(int year);

}  // namespace calendar
