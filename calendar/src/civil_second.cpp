#include "calendar/civil_second.h"

#include <cmath>

#include "calendar/civil.h"
#include "calendar/civil_date.h"

namespace calendar {
namespace {

// dayCount + JulianDayOffset is the Julian day number of a civil date (the
// Julian day of its noon).
constexpr std::int64_t JulianDayOffset = 1721425;
constexpr std::int64_t ZoneSeconds = 8 * 3600;

std::int64_t wholeDayCount(int year, int month, int day) {
    const CalendarKind kind = effectiveCalendar(year, month, day, CalendarKind::Automatic) == EffectiveCalendar::Invalid
                                  ? CalendarKind::Gregorian
                                  : CalendarKind::Automatic;
    return static_cast<std::int64_t>(dayCount(year, month, day, kind));
}

}  // namespace

std::int64_t civilSecondOf(const CivilMoment& m) {
    return wholeDayCount(m.year, m.month, m.day) * SecondsPerDay + m.hour * 3600 + m.minute * 60;
}

std::int64_t civilSecondOf(const ExactMoment& m) { return civilSecondOf(m.minuteOf()) + m.second; }

ExactMoment exactMomentOfCivilSecond(std::int64_t second) {
    const std::int64_t day = dayCountOfCivilSecond(second);
    const int ofDay = static_cast<int>(second - day * SecondsPerDay);
    const CivilDate date = civilDateOfDayCount(day, CalendarKind::Automatic);
    return {date.year, date.month, date.day, ofDay / 3600, ofDay / 60 % 60, ofDay % 60};
}

std::int64_t unixEpochCivilSecond() {
    static const std::int64_t epoch = civilSecondOf(CivilMoment{1970, 1, 1, 0, 0});
    return epoch;
}

std::int64_t civilSecondOfJulianDay(double julianDayUT) {
    // Whole days and the fraction apart, so that the fraction keeps its digits.
    const double shifted = julianDayUT + 0.5;
    const double whole = std::floor(shifted);
    const auto day = static_cast<std::int64_t>(whole) - JulianDayOffset;
    return day * SecondsPerDay + std::llround((shifted - whole) * SecondsPerDay) + ZoneSeconds;
}

double julianDayOfCivilSecond(std::int64_t second) {
    const std::int64_t utc = second - ZoneSeconds;
    const std::int64_t day = dayCountOfCivilSecond(utc);
    return static_cast<double>(day + JulianDayOffset) - 0.5 +
           static_cast<double>(utc - day * SecondsPerDay) / SecondsPerDay;
}

}  // namespace calendar
