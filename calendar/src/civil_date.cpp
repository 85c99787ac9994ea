#include "calendar/civil_date.h"

#include <algorithm>
#include <climits>

namespace calendar {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr int DaysBeforeMonth[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

struct YearAndDay {
    std::int64_t year;
    int dayOfYear;  // 1..366
    bool leap;
};

// Both inverses work on z = days since 1 January of year 1 of that calendar.
YearAndDay julianYearAndDay(std::int64_t z) {
    const std::int64_t cycles = floorDiv(z, 1461);
    std::int64_t r = z - 1461 * cycles;  // 0..1460
    const std::int64_t y = std::min<std::int64_t>(r / 365, 3);
    r -= 365 * y;
    const std::int64_t year = 4 * cycles + y + 1;
    return {year, static_cast<int>(r) + 1, floorDiv(year, 4) * 4 == year};
}

YearAndDay gregorianYearAndDay(std::int64_t z) {
    const std::int64_t eras = floorDiv(z, 146097);
    std::int64_t r = z - 146097 * eras;  // 0..146096
    const std::int64_t centuries = std::min<std::int64_t>(r / 36524, 3);
    r -= 36524 * centuries;
    const std::int64_t quads = r / 1461;
    r -= 1461 * quads;
    const std::int64_t y = std::min<std::int64_t>(r / 365, 3);
    r -= 365 * y;
    const std::int64_t year = 400 * eras + 100 * centuries + 4 * quads + y + 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return {year, static_cast<int>(r) + 1, leap};
}

CivilDate dateOf(const YearAndDay& yd) {
    const auto& before = DaysBeforeMonth[yd.leap ? 1 : 0];
    int month = 12;
    while (month > 1 && yd.dayOfYear <= before[month]) --month;
    const int year = static_cast<int>(std::clamp<std::int64_t>(yd.year, INT_MIN, INT_MAX));
    return {year, month, yd.dayOfYear - before[month]};
}

// dayCount of 1582-10-15, the first Gregorian day of the automatic kind.
constexpr std::int64_t FirstGregorianCount = 577736;

}  // namespace

int monthLength(int year, int month, CalendarKind kind) {
    if (month < 1 || month > 12) return 0;
    static constexpr int Lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The first day of a month decides its calendar (1582-10-01 is Julian).
    const EffectiveCalendar cal = effectiveCalendar(year, month, 1, kind);
    if (cal == EffectiveCalendar::Invalid) return 0;
    if (month == 2 && isLeapYear(year, cal)) return 29;
    return Lengths[month];
}

CivilDate civilDateOfDayCount(std::int64_t count, CalendarKind kind) {
    // Counts past the days of the int years give the first or last of them
    // alike; bounding them first keeps the arithmetic below in range.
    constexpr std::int64_t Beyond = 366LL * (static_cast<std::int64_t>(INT_MAX) + 2);
    count = std::clamp(count, -Beyond, Beyond);
    // dayCount is the Gregorian day number, or the Julian one less two; both
    // number 1 January of year 1 of their own calendar as 1.
    bool julian = false;
    switch (kind) {
        case CalendarKind::Gregorian: break;
        case CalendarKind::Julian: julian = true; break;
        default: julian = count < FirstGregorianCount; break;
    }
    return julian ? dateOf(julianYearAndDay(count + 2 - 1)) : dateOf(gregorianYearAndDay(count - 1));
}

CivilDate nextCivilDay(const CivilDate& date, CalendarKind kind) {
    if (kind == CalendarKind::Automatic && date.year == 1582 && date.month == 10 && date.day == 4) {
        return {1582, 10, 15};
    }
    if (date.day < monthLength(date.year, date.month, kind)) {
        return {date.year, date.month, date.day + 1};
    }
    if (date.month >= 12) {
        return {date.year == INT_MAX ? INT_MAX : date.year + 1, 1, 1};
    }
    return {date.year, std::max(date.month, 0) + 1, 1};
}

}  // namespace calendar
