#pragma once
// Lunar (农历) calendar: the lunar date of a civil moment.

#include "calendar/moment.h"

namespace calendar {

struct LunarDate {
    int year = 0;   // the lunar year's civil number
    int month = 1;  // 1..12
    int day = 1;    // 1..30
    bool isLeapMonth = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Lunar date of a moment, read with lunarCalendarKind; from 23:00 the next
// civil day's lunar date applies.
LunarDate lunarDateOf(const CivilMoment& moment);

}  // namespace calendar
