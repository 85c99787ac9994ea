#include "qmpan/moment_step.h"

#include <cstdlib>

#include "calendar/civil.h"
#include "chart/chart.h"

namespace qmpan {
namespace {

constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

struct Date {
    int year;
    int month;
    int day;
};

bool isJulianMonth(int year, int month) { return year < 1582 || (year == 1582 && month < 10); }

int monthLength(int year, int month) {
    static constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return Lengths[month - 1];
    const auto calendarInForce =
        isJulianMonth(year, month) ? calendar::EffectiveCalendar::Julian : calendar::EffectiveCalendar::Gregorian;
    return calendar::isLeapYear(year, calendarInForce) ? 29 : 28;
}

// A date the engine takes unchanged (its clamping would leave it as it is).
bool engineTakesAsIs(const Date& d) {
    const calendar::CivilMoment m{d.year, d.month, d.day, 12, 0};
    return chart::clampMoment(m) == m;
}

Date dayAfter(Date d) {
    if (d.year == 1582 && d.month == 10 && d.day == 4) return {1582, 10, 15};
    if (d.day < monthLength(d.year, d.month)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

Date dayBefore(Date d) {
    if (d.year == 1582 && d.month == 10 && d.day == 15) return {1582, 10, 4};
    if (d.day > 1) return {d.year, d.month, d.day - 1};
    if (d.month > 1) return {d.year, d.month - 1, monthLength(d.year, d.month - 1)};
    return {d.year - 1, 12, 31};
}

bool inRange(const Date& d) { return d.year >= FirstYear && d.year <= LastYear; }

}  // namespace

calendar::CivilMoment stepByHours(const calendar::CivilMoment& unclamped, int hours) {
    const calendar::CivilMoment from = chart::clampMoment(unclamped);
    // Split the step into whole days and the hour of the day it ends on.
    const long long total = static_cast<long long>(from.hour) + hours;
    long long days = total / 24;
    long long hour = total % 24;
    if (hour < 0) {
        hour += 24;
        days -= 1;
    }
    // More days than the engine's whole range holds can only leave it.
    constexpr long long MaxDays = static_cast<long long>(LastYear - FirstYear + 1) * 366;
    if (std::llabs(days) > MaxDays) return from;

    Date date{from.year, from.month, from.day};
    for (long long n = 0; n < std::llabs(days); ++n) {
        do {
            date = days > 0 ? dayAfter(date) : dayBefore(date);
            if (!inRange(date)) return from;
        } while (!engineTakesAsIs(date));
    }
    return {date.year, date.month, date.day, static_cast<int>(hour), from.minute};
}

}  // namespace qmpan
