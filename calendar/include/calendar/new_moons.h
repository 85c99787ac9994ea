#pragma once
// The days on which the lunar months of the astronomical calendar begin: the
// day (lunar_reckoning.h) of each new moon from the year 98 to 10001, as
// computed once by tools/gen-new-moon-table.cpp and kept as a table.

#include <cstdint>
#include <span>

namespace calendar {

// Day counts (civil.h) of the first days of the lunar months, ascending.
std::span<const std::int64_t> lunarMonthFirstDays();

// Position in lunarMonthFirstDays() of the month that holds a day; days
// before the first month read as the first, days after the last month's
// first day as the last.
std::size_t lunarMonthHolding(std::int64_t dayCount);

}  // namespace calendar
