#include "calendar/civil.h"

#include <array>
#include <cmath>
#include <limits>

namespace calendar {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

constexpr std::array<int, 13> MonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool nearlyZero(double x) { return std::fabs(x) <= Tolerance; }

}  // namespace

const char* calendarKindName(CalendarKind kind) {
    switch (kind) {
        case CalendarKind::Automatic: return "公历";
        case CalendarKind::Gregorian: return "格里历";
        default: return "儒略历";
    }
}

double floorMod(double a, double b) { return b * (a / b - std::floor(a / b)); }

EffectiveCalendar effectiveCalendar(int year, int month, int day, CalendarKind kind) {
    switch (kind) {
        case CalendarKind::Gregorian: return EffectiveCalendar::Gregorian;
        case CalendarKind::Julian: return EffectiveCalendar::Julian;
        case CalendarKind::Automatic: break;
        default: return EffectiveCalendar::Invalid;
    }
    if (year > 1582 || (year == 1582 && month > 10) || (year == 1582 && month == 10 && day >= 15)) {
        return EffectiveCalendar::Gregorian;
    }
    if (year == 1582 && month == 10 && day >= 5 && day <= 14) return EffectiveCalendar::Invalid;
    return EffectiveCalendar::Julian;
}

bool isLeapYear(int year, EffectiveCalendar calendar) {
    double y = year;
    if (calendar == EffectiveCalendar::Gregorian) {
        return (nearlyZero(floorMod(y, 4)) && !nearlyZero(floorMod(y, 100))) || nearlyZero(floorMod(y, 400));
    }
    return nearlyZero(floorMod(y, 4));
}

double dayOfYear(int year, int month, int day, CalendarKind kind) {
    EffectiveCalendar cal = effectiveCalendar(year, month, day, kind);
    if (cal == EffectiveCalendar::Invalid) return Infinity;
    std::array<int, 13> lengths = MonthLengths;
    if (isLeapYear(year, cal)) lengths[2] = 29;
    // Month 13 (the 1st of "the month after December") sums the whole year;
    // months before January add nothing (the sum over an empty range).
    double sum = 0;
    const int last = month < 13 ? month : 13;
    for (int i = 0; i < last; ++i) sum += lengths[static_cast<std::size_t>(i)];
    return sum + day;
}

std::int64_t dayNumber(int year, int month, int day, CalendarKind kind) {
    EffectiveCalendar cal = effectiveCalendar(year, month, day, kind);
    if (cal == EffectiveCalendar::Invalid) return 0;
    const std::int64_t e = static_cast<std::int64_t>(year) - 1;
    auto floorDiv = [](std::int64_t a, std::int64_t b) {
        std::int64_t q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    };
    const auto doy = static_cast<std::int64_t>(dayOfYear(year, month, day, kind));
    std::int64_t n = 365 * e + floorDiv(e, 4) + doy;
    if (cal == EffectiveCalendar::Gregorian) n += -floorDiv(e, 100) + floorDiv(e, 400);
    return n;
}

double dayCount(int year, int month, int day, CalendarKind kind) {
    EffectiveCalendar cal = effectiveCalendar(year, month, day, kind);
    if (cal == EffectiveCalendar::Invalid) return Infinity;
    const double n = static_cast<double>(dayNumber(year, month, day, kind));
    return cal == EffectiveCalendar::Gregorian ? n : n - 2;
}

double termDayOfYear(int year, int termNumber, CalendarKind kind) {
    const double Y = year;
    const double N = termNumber;
    const double F = Y - 100;
    double jd = Y * (365.2423112 - 6.4e-14 * F * F - 3.047e-8 * F) + 15.218427 * N + 1721050.71301;
    const double M = 0.0003 * Y - 0.372781384 - 0.2617913325 * N;
    jd += (1.945 * std::sin(M) - 0.01206 * std::sin(2 * M)) * (1.048994 - 0.00002583 * Y);
    jd += -0.0018 * std::sin(2.313908653 * Y - 0.439822951 - 3.0443 * N);
    return jd - dayCount(year, 1, 0, kind) - 1721425;
}

double monthDayOfDayOfYear(int year, double d, CalendarKind kind) {
    int month = 12;
    for (int i = 1; i <= 12; ++i) {
        const double length = dayOfYear(year, i + 1, 1, kind) - dayOfYear(year, i, 1, kind);
        if (d - length <= Tolerance || i == 12) {
            month = i;
            break;
        }
        d -= length;
    }
    if (!std::isfinite(d)) return Infinity;
    if (kind == CalendarKind::Automatic && year == 1582 && month == 10 && d >= 5 - Tolerance &&
        d <= 14 + Tolerance) {
        return Infinity;
    }
    return month * 100 + d;
}

}  // namespace calendar
