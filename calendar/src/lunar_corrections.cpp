#include "lunar_corrections.h"

#include <array>

#include "calendar/civil.h"

namespace calendar {
namespace {

struct DayRange {
    int firstYear, firstMonth, firstDay;
    int lastYear, lastMonth, lastDay;

    bool holds(double today) const {
        constexpr CalendarKind Gregorian = CalendarKind::Gregorian;
        return today >= dayCount(firstYear, firstMonth, firstDay, Gregorian) &&
               today <= dayCount(lastYear, lastMonth, lastDay, Gregorian);
    }
};

struct Correction {
    DayRange days;  // one lunation, Gregorian dates
    int shift;      // added to the day (or the month number)
};

// Every civil day of 1901..2100 has the traditional lunar date with these.
// +1: the series puts the lunation's new moon just after midnight, a day
// late; -1: just before midnight, a day early. The lunar month is counted
// from the corrected day (lunation.cpp), so it needs no entry of its own.
constexpr std::array<Correction, 6> DayCorrections = {{
    {{1914, 11, 17, 1914, 12, 16}, +1},  // new moon of 1914-11-17 (10th month), not 11-18
    {{1916, 2, 3, 1916, 3, 3}, +1},      // new moon of 1916-02-03 (1st month), not 02-04
    {{1920, 11, 10, 1920, 12, 9}, +1},   // new moon of 1920-11-10 (10th month), not 11-11
    {{1924, 3, 5, 1924, 4, 3}, +1},      // new moon of 1924-03-05 (2nd month), not 03-06
    {{2018, 11, 7, 2018, 12, 6}, -1},    // new moon of 2018-11-08 (10th month), not 11-07
    {{2057, 9, 28, 2057, 10, 27}, -1},   // new moon of 2057-09-29 (9th month), not 09-28
}};

// Whole months that the count of lunations gets wrong although the day is
// right. None are known in 1901..2100.
constexpr std::array<Correction, 0> MonthCorrections = {};

}  // namespace

int correctedLunarDay(double today, int seriesDay) {
    int day = seriesDay;
    for (const Correction& c : DayCorrections) {
        if (c.days.holds(today)) day += c.shift;
    }
    if (day > 30) day -= 30;
    if (day < 1) day += 30;
    return day;
}

int correctedLunarMonth(double today, int signedMonth) {
    for (const Correction& c : MonthCorrections) {
        if (!c.days.holds(today)) continue;
        const bool leap = signedMonth < 0;
        int month = (leap ? -signedMonth : signedMonth) + c.shift;
        if (month > 12) month -= 12;
        if (month < 1) month += 12;
        signedMonth = leap ? -month : month;
    }
    return signedMonth;
}

}  // namespace calendar
