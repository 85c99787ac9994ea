#include "calendar/pillars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calendar/civil_second.h"
#include "calendar/terms.h"

namespace calendar {
namespace {

// A sixty-cycle index from the real "floorMod(x, 60) + 1", taken as the
// nearest integer. Rounding may reach 61 at the top of the cycle, which is 1
// again; a value that is no number (a date that does not exist) gives 1.
int cycleIndexFromReal(double value) {
    if (!std::isfinite(value)) return 1;
    const double r = std::floor(value + 0.5);
    if (!(r >= 1 && r <= 61)) return 1;
    const int i = static_cast<int>(r);
    return i == 61 ? 1 : i;
}

struct TermPosition {
    int month;        // civil month the term falls in (0 when before January)
    double position;  // day of that month with the time of day as fraction
};

TermPosition termPosition(int year, int termNumber, CalendarKind kind) {
    const double t = termDayOfYear(year, termNumber, kind);
    const double r = monthDayOfDayOfYear(year, std::floor(t), kind);
    if (!std::isfinite(r)) return {-1, 0};
    return {static_cast<int>(std::floor(r / 100)), floorMod(r, 100) + (t - std::floor(t))};
}

}  // namespace

int yearPillar(int year, int month, int day, int hour, int minute, CalendarKind kind) {
    const double t = dayOfYear(year, month, day, kind) + hour / 24.0 + minute / 1440.0;
    const double lichun = termDayOfYear(year, 3, kind);
    if (!std::isfinite(t) || !std::isfinite(lichun)) return 1;
    const double pillarYear = (t - lichun < -Tolerance) ? year - 1.0 : year;
    return cycleIndexFromReal(floorMod(pillarYear - 4, 60) + 1);
}

int monthPillar(int year, int month, int day, int hour, int minute, CalendarKind kind) {
    // The four terms around month m, numbered 2m-2 … 2m+1 (25 is read as 1).
    // Months outside 1..12 never reach here from the chart; they are kept
    // in a range where the arithmetic cannot overflow.
    const long long n0 = 2LL * month - 2;
    std::array<TermPosition, 4> terms{};
    for (int i = 0; i < 4; ++i) {
        long long n = n0 + i;
        if (n == 25) n = 1;
        n = std::clamp(n, -100000LL, 100000LL);
        terms[static_cast<std::size_t>(i)] = termPosition(year, static_cast<int>(n), kind);
    }
    // The pair of terms lying in month m; its 节 (odd TermNumber) opens the month.
    int first = 1;  // offset into `terms` of the pair's first term
    if (terms[0].month == month) first = 0;
    if (terms[3].month == month) first = 2;
    const long long firstNumber = ((n0 + first - 1) % 24 + 24) % 24 + 1;
    const TermPosition& jie = (firstNumber % 2 == 1) ? terms[static_cast<std::size_t>(first)]
                                                     : terms[static_cast<std::size_t>(first + 1)];

    const double t = day + hour / 24.0 + minute / 1440.0;
    long long ordinal = (t - jie.position >= -Tolerance) ? month - 1LL : month - 2LL;
    if (ordinal <= 0) ordinal += 12;

    const int yearStem = yearPillar(year, month, day, hour, minute, kind) % 10;
    return cycleIndexFromReal(floorMod(yearStem * 12.0 + static_cast<double>(ordinal) - 11, 60) + 1);
}

int dayPillar(int year, int month, int day, int hour, CalendarKind kind) {
    double x = dayCount(year, month, day, kind);
    if (hour > 22) x += 1;
    return cycleIndexFromReal(floorMod(x + 15 - 1, 60) + 1);
}

int hourPillar(int year, int month, int day, int hour, CalendarKind kind) {
    const int g = dayPillar(year, month, day, hour, kind) % 10;
    const double h = std::floor((hour + 1.0) / 2);
    double x = 12.0 * g + h - 11;
    if (hour == 23) x -= 12;
    return cycleIndexFromReal(floorMod(x - 1, 60) + 1);
}

FourPillars computeFourPillars(const CivilMoment& m, CalendarKind kind) {
    FourPillars p;
    p.year = yearPillar(m.year, m.month, m.day, m.hour, m.minute, kind);
    p.month = monthPillar(m.year, m.month, m.day, m.hour, m.minute, kind);
    p.day = dayPillar(m.year, m.month, m.day, m.hour, kind);
    p.hour = hourPillar(m.year, m.month, m.day, m.hour, kind);
    return p;
}

FourPillars computeFourPillars(const CivilMoment& m, CalendarMode mode) {
    return computeFourPillars(m, mode, termSpanAt(m, mode));
}

FourPillars computeFourPillars(const CivilMoment& m, CalendarMode mode, const TermSpan& termInForce) {
    const auto cycle = [](long long n) { return static_cast<int>(((n % 60) + 60) % 60) + 1; };
    FourPillars p;
    const std::int64_t lichun = termSecondOf(m.year, 1, mode);
    const long long pillarYear = civilSecondOf(m) >= lichun ? m.year : m.year - 1LL;
    p.year = cycle(pillarYear - 4);
    // The month runs from the 节 in force: 立春 opens the first month (寅),
    // 惊蛰 the second … 小寒 the twelfth (丑).
    const int term = termInForce.current;
    const int jie = term % 2 == 1 ? term : term - 1;
    const int ordinal = (jie + 1) / 2;
    p.month = cycle(static_cast<long long>(p.year % 10) * 12 + ordinal - 11);
    p.day = dayPillar(m.year, m.month, m.day, m.hour, pillarCalendarKind);
    p.hour = hourPillar(m.year, m.month, m.day, m.hour, pillarCalendarKind);
    return p;
}

FourPillars computeFourPillars(const CivilMoment& beijing, CalendarMode mode, const TermSpan& termInForce,
                               const CivilMoment& local, DayChange dayChange) {
    FourPillars p = computeFourPillars(beijing, mode, termInForce);
    // The hour pillar is the same under both rules: at 23:xx it is the 子
    // hour of the day that follows. Only the day pillar stays behind.
    p.day = dayPillar(local.year, local.month, local.day, dayChange == DayChange::At23 ? local.hour : 0,
                      pillarCalendarKind);
    p.hour = hourPillar(local.year, local.month, local.day, local.hour, pillarCalendarKind);
    return p;
}

CivilMoment pillarDayOf(const CivilMoment& local, DayChange dayChange) {
    const CivilMoment date{local.year, local.month, local.day, 0, 0};
    if (dayChange == DayChange::AtMidnight || local.hour < 23) return date;
    const ExactMoment next = exactMomentOfCivilSecond(civilSecondOf(date) + SecondsPerDay);
    return next.minuteOf();
}

}  // namespace calendar
