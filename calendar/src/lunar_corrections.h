#pragma once
// Fixed corrections of the lunar day and month for the lunations where the
// new-moon series puts a new moon on the wrong side of midnight. Dates are
// day counts (civil.h), so the corrections hold under every calendar kind.

namespace calendar {

// The lunar day (1..30) of day count `today` after the corrections, given
// the day the series yields.
int correctedLunarDay(double today, int seriesDay);

// The signed lunar month of day count `today` after the corrections.
int correctedLunarMonth(double today, int signedMonth);

}  // namespace calendar
