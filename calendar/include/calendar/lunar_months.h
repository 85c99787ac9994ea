#pragma once
// Lunar months of the astronomical calendar, by these rules:
//  - a month begins on the day of its new moon (new_moons.h);
//  - the month that holds the day of 冬至 is the eleventh;
//  - when thirteen months begin from one eleventh month up to the next, the
//    first of them whose days hold no principal term (中气: 雨水, 春分 …
//    冬至, 大寒) is a leap month and takes the number of the month before it;
//  - the lunar year begins with the first month (正月); the eleventh and
//    twelfth months before it belong to the year before.
// Term days are reckoned like new-moon days (lunar_reckoning.h). The rules
// hold alike for every year of the table, 100..9999 and a little beyond.

#include <cstdint>

#include "calendar/lunar.h"

namespace calendar {

struct LunarMonth {
    std::int64_t firstDay = 0;  // day count (civil.h)
    int length = 30;            // days: 29 or 30
    int year = 0;               // the lunar year's civil number
    int month = 1;              // 1..12
    bool isLeapMonth = false;

    friend bool operator==(const LunarMonth&, const LunarMonth&) = default;
};

// The lunar month that holds a civil day (day count); days outside
// 99-01-01..10000-01-01 are read as the nearest end of that range.
LunarMonth lunarMonthOfDay(std::int64_t dayCount);

// The lunar date of a civil day (day count), same range.
LunarDate astronomicalLunarDate(std::int64_t dayCount);

}  // namespace calendar
