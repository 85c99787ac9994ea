#include "calendar/lunar_months.h"

#include <algorithm>
#include <array>

#include "calendar/astronomical_terms.h"
#include "calendar/civil_date.h"
#include "calendar/lunar_reckoning.h"
#include "calendar/new_moons.h"

namespace calendar {
namespace {

constexpr int WinterSolstice = 22;  // term index of 冬至

std::int64_t termDay(int year, int termIndex) {
    return lunarReckoningDay(astronomicalTermSeconds(year)[static_cast<std::size_t>(termIndex - 1)]);
}

// Days of the twelve principal terms of a civil year (the even term
// indices: 雨水 春分 … 冬至 大寒), in order.
std::array<std::int64_t, 12> principalTermDays(int year) {
    std::array<std::int64_t, 12> days{};
    for (int i = 0; i < 12; ++i) days[static_cast<std::size_t>(i)] = termDay(year, 2 * i + 2);
    std::sort(days.begin(), days.end());
    return days;
}

std::int64_t wholeDayCount(int year, int month, int day) {
    return static_cast<std::int64_t>(dayCount(year, month, day, CalendarKind::Automatic));
}

// The days the table of new moons serves: every month of the lunar years
// that touch the civil years 99..9999.
std::int64_t clampToTable(std::int64_t day) {
    return std::clamp(day, wholeDayCount(99, 1, 1), wholeDayCount(10000, 1, 1));
}

}  // namespace

LunarMonth lunarMonthOfDay(std::int64_t day) {
    day = clampToTable(day);
    const std::span<const std::int64_t> firstDays = lunarMonthFirstDays();
    const std::size_t holding = lunarMonthHolding(day);

    // The months from the eleventh month that holds 冬至 of civil year z up
    // to the one that holds 冬至 of z + 1; the day lies in the first span
    // whose end is after it.
    int z = civilDateOfDayCount(day, CalendarKind::Automatic).year - 1;
    std::size_t eleventh = lunarMonthHolding(termDay(z, WinterSolstice));
    std::size_t nextEleventh = lunarMonthHolding(termDay(z + 1, WinterSolstice));
    if (holding >= nextEleventh) {
        ++z;
        eleventh = nextEleventh;
        nextEleventh = lunarMonthHolding(termDay(z + 1, WinterSolstice));
    }

    // Thirteen months: the first without a principal term is the leap month.
    std::size_t leap = nextEleventh;  // none
    if (nextEleventh - eleventh == 13) {
        const std::array<std::int64_t, 12> principal = principalTermDays(z + 1);
        for (std::size_t m = eleventh + 1; m < nextEleventh; ++m) {
            const auto inMonth = [&](std::int64_t d) { return d >= firstDays[m] && d < firstDays[m + 1]; };
            if (std::none_of(principal.begin(), principal.end(), inMonth)) {
                leap = m;
                break;
            }
        }
    }

    LunarMonth month;
    month.firstDay = firstDays[holding];
    month.length = static_cast<int>(firstDays[holding + 1] - firstDays[holding]);
    month.year = z;
    month.month = 11;
    for (std::size_t m = eleventh + 1; m <= holding; ++m) {
        month.isLeapMonth = m == leap;
        if (month.isLeapMonth) continue;
        month.month = month.month % 12 + 1;
        if (month.month == 1) month.year = z + 1;
    }
    return month;
}

LunarDate astronomicalLunarDate(std::int64_t day) {
    day = clampToTable(day);
    const LunarMonth m = lunarMonthOfDay(day);
    return {m.year, m.month, static_cast<int>(day - m.firstDay) + 1, m.isLeapMonth};
}

}  // namespace calendar
