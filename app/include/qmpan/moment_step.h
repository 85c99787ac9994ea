#pragma once
// Stepping the entered moment through real time, as 前一局 / 后一局 do.

#include <optional>

#include "calendar/moment.h"

namespace qmpan {

// The moment `hours` hours after `from` (before it when negative), by
// calendar::stepByHours on the days the chart reads: Julian up to 1582-10-04
// (29 February of every fourth year included), Gregorian from 1582-10-15.
// `from` is first clamped as the engine clamps a request; a step that would
// leave the years 100..9999 returns that clamped moment.
calendar::CivilMoment stepByHours(const calendar::CivilMoment& from, int hours);

// The same step, or nullopt when it would leave the years the program
// charts (calendar::SupportedYears): no step back from 0100-01-01 01:59 and
// before, none forward from 9999-12-31 22:00 on.
std::optional<calendar::CivilMoment> stepWithinYears(const calendar::CivilMoment& from, int hours);

}  // namespace qmpan
