#include "calendar/date_check.h"

#include "calendar/civil.h"

namespace calendar {

std::optional<DateFault> checkDate(int year, int month, int day) {
    if (!SupportedYears.contains(year)) return DateFault::Year;
    if (month < 1 || month > 12) return DateFault::Month;
    if (day < 1 || day > monthLength(year, month, pillarCalendarKind)) return DateFault::Day;
    if (effectiveCalendar(year, month, day, pillarCalendarKind) == EffectiveCalendar::Invalid) {
        return DateFault::SwitchGap;
    }
    return std::nullopt;
}

std::optional<DateFault> checkDate(const CivilDate& date) { return checkDate(date.year, date.month, date.day); }

std::optional<DateFault> checkMoment(const CivilMoment& m) {
    if (const auto fault = checkDate(m.year, m.month, m.day)) return fault;
    if (m.hour < 0 || m.hour > 23) return DateFault::Hour;
    if (m.minute < 0 || m.minute > 59) return DateFault::Minute;
    return std::nullopt;
}

}  // namespace calendar
