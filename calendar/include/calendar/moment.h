#pragma once
// A civil moment as the user enters it: year, month, day, hour, minute; and
// the same to the second, for the moments the calendar computes (terms).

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

struct ExactMoment {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The moment with its seconds dropped.
    CivilMoment minuteOf() const { return {year, month, day, hour, minute}; }

    friend bool operator==(const ExactMoment&, const ExactMoment&) = default;
    friend auto operator<=>(const ExactMoment&, const ExactMoment&) = default;
};

}  // namespace calendar
