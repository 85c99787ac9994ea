#include "calendar/moment_step.h"

#include <cstdint>

#include "calendar/civil_date.h"

namespace calendar {
namespace {

bool isMomentOf(const CivilMoment& m, CalendarKind kind) {
    if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59) return false;
    if (m.day < 1 || m.day > monthLength(m.year, m.month, kind)) return false;
    return effectiveCalendar(m.year, m.month, m.day, kind) != EffectiveCalendar::Invalid;
}

}  // namespace

CivilMoment stepByHours(const CivilMoment& from, int hours, CalendarKind kind, YearSpan years) {
    if (!isMomentOf(from, kind) || from.year < years.first || from.year > years.last) return from;
    // Whole days and the hour of the day the step ends on.
    const std::int64_t total = static_cast<std::int64_t>(from.hour) + hours;
    std::int64_t days = total / 24;
    std::int64_t hour = total % 24;
    if (hour < 0) {
        hour += 24;
        days -= 1;
    }
    // The day count is continuous across both calendars and the 1582 switch,
    // so a step of whole days is a plain sum on it. Any int number of hours
    // stays far inside the range a double counts exactly.
    const double start = dayCount(from.year, from.month, from.day, kind);
    const CivilDate date = civilDateOfDayCount(static_cast<std::int64_t>(start) + days, kind);
    if (date.year < years.first || date.year > years.last) return from;
    return {date.year, date.month, date.day, static_cast<int>(hour), from.minute};
}

}  // namespace calendar
