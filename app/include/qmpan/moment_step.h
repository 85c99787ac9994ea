#pragma once
// Stepping a civil moment through real time, as 前一局 / 后一局 do.

#include "calendar/moment.h"

namespace qmpan {

// The moment `hours` hours after `from` (before it when negative); the minute
// is kept. Days follow the calendar the chart engine reads dates in: Julian up
// to 1582-10-04, Gregorian from 1582-10-15, so the step crosses the reform
// gap as one day. A date the engine would not take as it stands (a Julian
// 29 February of a century year, which its clamping lowers to the 28th) is
// stepped over. `from` is first clamped as the engine clamps a request; a
// step that would leave the years 100..9999 returns that clamped moment.
calendar::CivilMoment stepByHours(const calendar::CivilMoment& from, int hours);

}  // namespace qmpan
