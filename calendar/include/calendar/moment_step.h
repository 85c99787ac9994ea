#pragma once
// Stepping a civil moment through real time by whole hours, as the chart's
// 前一局 / 后一局 commands do.

#include "calendar/civil.h"
#include "calendar/date_check.h"
#include "calendar/moment.h"

namespace calendar {

// The moment `hours` hours after `from` (before it when negative); the minute
// is kept. Days are the civil days of `kind`, one after the other: months
// have the lengths monthLength gives (so February of every fourth Julian year
// has its 29th, 1500-02-29 included), and under the automatic kind
// 1582-10-04 is followed by 1582-10-15.
//
// `from` is returned unchanged when it is no moment of `kind` (a day past the
// month end, a day of the 1582 gap, an hour or minute out of range) and when
// the step would end outside `years`.
CivilMoment stepByHours(const CivilMoment& from, int hours, CalendarKind kind,
                        YearSpan years = SupportedYears);

}  // namespace calendar
