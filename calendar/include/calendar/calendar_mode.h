#pragma once
// Which calendar a chart rests on: the astronomical one (solar terms and new
// moons from the positions of the Sun and the Moon) or the term and lunation
// formulas the program used first. Everything that follows from the term in
// force or the lunar date follows the mode.

#include <optional>
#include <string_view>

namespace calendar {

enum class CalendarMode { Astronomical, Formula };

inline constexpr CalendarMode DefaultCalendarMode = CalendarMode::Astronomical;

// "astronomical" or "formula": the mode's name in JSON and on command lines.
constexpr std::string_view calendarModeName(CalendarMode mode) {
    return mode == CalendarMode::Formula ? "formula" : "astronomical";
}

// A mode by its name, or by the short alias "astro"; nullopt for anything else.
constexpr std::optional<CalendarMode> calendarModeFromName(std::string_view name) {
    if (name == "astronomical" || name == "astro") return CalendarMode::Astronomical;
    if (name == "formula") return CalendarMode::Formula;
    return std::nullopt;
}

}  // namespace calendar
