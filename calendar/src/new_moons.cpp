#include "calendar/new_moons.h"

#include <algorithm>
#include <vector>

#include "new_moon_table.h"

namespace calendar {
namespace {

// Four months to a digit after the first new moon.
static_assert(new_moon_table::Lengths.size() == (new_moon_table::NewMoonCount + 2) / 4);

std::vector<std::int64_t> decodeFirstDays() {
    using namespace new_moon_table;
    std::vector<std::int64_t> days;
    days.reserve(static_cast<std::size_t>(NewMoonCount));
    days.push_back(FirstDay);
    for (int i = 0; i + 1 < NewMoonCount; ++i) {
        const char c = Lengths[static_cast<std::size_t>(i / 4)];
        const int digit = c >= 'a' ? c - 'a' + 10 : c - '0';
        days.push_back(days.back() + 29 + ((digit >> (i % 4)) & 1));
    }
    return days;
}

}  // namespace

std::span<const std::int64_t> lunarMonthFirstDays() {
    static const std::vector<std::int64_t> days = decodeFirstDays();
    return days;
}

std::size_t lunarMonthHolding(std::int64_t dayCount) {
    const std::span<const std::int64_t> days = lunarMonthFirstDays();
    const auto after = std::upper_bound(days.begin(), days.end(), dayCount);
    return after == days.begin() ? 0 : static_cast<std::size_t>(after - days.begin() - 1);
}

}  // namespace calendar
