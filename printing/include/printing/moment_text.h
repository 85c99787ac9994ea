#pragma once
// Reading the moment and the method from the command line.

#include <optional>
#include <string>

#include "calendar/moment.h"
#include "chart/chart.h"

// A method by its text (拆补 阴盘 天乙) or alias (chaibu yinpan tianyi).
std::optional<chart::ChartMethod> parseMethod(const std::string& text);

struct MomentResult {
    std::optional<calendar::CivilMoment> moment;
    std::string error;  // why the text is no moment, when `moment` is empty
};

// "YYYY-MM-DD" and optional "HH:MM" (a date without time is 00:00). The date
// must exist as the chart reads it: years 100..9999, Julian before
// 1582-10-15 (so 29 February of every fourth year, 1500 included), no day of
// the 1582 gap. A time that is given must be one: an empty or blank text is
// refused like any other that is no time.
MomentResult parseMoment(const std::string& date, const std::optional<std::string>& time = std::nullopt);
