#pragma once
// Moments as text: "YYYY-MM-DD" and "HH:MM" as typed on command lines, and
// "YYYY-MM-DD HH:MM" as stored in case files. A text is read only when it
// names a moment that exists (calendar::checkMoment); nothing is clamped.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_check.h"
#include "calendar/moment.h"

namespace printing {

// Why a text is no moment: its shape, or the part of the date or time that
// does not exist.
enum class MomentTextFault : std::uint8_t { NotADate, NotATime, Year, Month, Day, SwitchGap, Hour, Minute };

struct MomentParse {
    std::optional<calendar::CivilMoment> moment;
    MomentTextFault fault = MomentTextFault::NotADate;  // when `moment` is empty
    std::string error;  // the same in English, with the text, for command lines and logs
};

// "YYYY-MM-DD" (a year of three or four digits) and, when given, "HH:MM" (a
// date without a time is 00:00). A time that is given must be one: an empty
// or blank text is refused like any other that is no time.
MomentParse parseMoment(std::string_view date, std::optional<std::string_view> time = std::nullopt);

// "YYYY-MM-DD HH:MM", or "YYYY-MM-DD" alone (00:00).
MomentParse parseMomentText(std::string_view text);

// "YYYY-MM-DD HH:MM", zero-padded; what parseMomentText reads back.
std::string momentText(const calendar::CivilMoment& moment);

}  // namespace printing
