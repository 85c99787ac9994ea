#pragma once
// A civil moment as the user enters it: year, month, day, hour, minute.

#include <compare>

namespace calendar {

struct CivilMoment {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;

    friend bool operator==(const CivilMoment&, const CivilMoment&) = default;
    friend auto operator<=>(const CivilMoment&, const CivilMoment&) = default;
};

}  // namespace calendar
