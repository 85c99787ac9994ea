#include "calendar/lunation.h"

#include <cmath>

#include "calendar/civil_date.h"
#include "calendar/leap_months.h"
#include "lunar_corrections.h"

namespace calendar {
namespace {

constexpr double TwoPi = 6.283185307;

double frac(double x) { return x - std::floor(x); }

// The constant parts of the series for the lunations around one year.
struct SeriesBase {
    double k;         // lunation number near the start of the year (0 = January 1900)
    double meanDay;   // day offset of lunation k
    double sunAnomaly;
    double moonAnomaly;
    double latitudeArgument;
    double sunAmplitude;
};

SeriesBase seriesBaseOf(int year) {
    const double y = year;
    const double k = std::floor((y - 1900) * 12.3685);
    const double T = (y - 1899.5) / 100;
    SeriesBase b{};
    b.k = k;
    b.meanDay = phaseTerm(k, T, 0, 0.75933, 0.0002172, 1.55e-7) + 0.53058868 * k - 0.000837 * T + 1.0 / 3 + 0.5;
    b.sunAnomaly = phaseTerm(k, T, 0.08084821133, 6.269645042663415, 5.811946408975001e-7, 6.056292504247222e-8);
    b.moonAnomaly = phaseTerm(k, T, 0.07171366128, 5.341149079250743, -0.00018728430070915055,
                              -2.1572269554033334e-7);
    b.latitudeArgument = phaseTerm(k, T, 0.08519585128, 0.3716922988110966, 0.000028846801876137778,
                                   4.171336912147222e-8);
    b.sunAmplitude = 0.1734 - 0.000393 * T;
    return b;
}

// Step j of the series: whole j are new moons, half j full moons, counted
// from lunation k.
struct Phase {
    double moment;  // on the dayCount scale, with the time of day as fraction
    double a1, a2, a3;
};

Phase phaseAt(const SeriesBase& b, double j) {
    Phase p{};
    p.a1 = b.sunAnomaly + 0.507984293 * j;
    p.a2 = b.moonAnomaly + 6.73377553 * j;
    p.a3 = b.latitudeArgument + 6.818486628 * j;
    p.moment = 29 * b.k + 693595 + 28 * j + b.meanDay + 1.53058868 * j + b.sunAmplitude * std::sin(p.a1) -
               0.4068 * std::sin(p.a2) + 0.0021 * std::sin(2 * p.a1) + 0.0161 * std::sin(2 * p.a2) +
               0.0104 * std::sin(2 * p.a3) - 0.0074 * std::sin(p.a1 - p.a2) - 0.0051 * std::sin(p.a1 + p.a2);
    return p;
}

// Whether the moon passes close enough to the node for an eclipse.
EclipseKind eclipseAt(const Phase& p, bool isNewMoon) {
    if (std::fabs(std::sin(p.a3)) > 0.36) return EclipseKind::None;
    const double a1 = p.a1, a2 = p.a2, a3 = p.a3;
    const double P = 5.19595 - 0.0048 * std::cos(a1) + 0.002 * std::cos(2 * a1) - 0.3283 * std::cos(a2) -
                     0.006 * std::cos(a1 + a2) + 0.0041 * std::cos(a1 - a2);
    const double Q = 0.207 * std::sin(a1) + 0.0024 * std::sin(2 * a1) - 0.039 * std::sin(a2) +
                     0.0115 * std::sin(2 * a2) - 0.0073 * std::sin(a1 + a2) - 0.0067 * std::sin(a1 - a2) +
                     0.0117 * std::sin(2 * a3);
    const double gamma = std::fabs(P * std::sin(a3) + Q * std::cos(a3));
    const double u = 0.0059 + 0.0046 * std::cos(a1) - 0.0182 * std::cos(a2) + 0.0004 * std::cos(2 * a2) -
                     0.0005 * std::cos(a1 + a2);
    if (gamma - u > 1.5572) return EclipseKind::None;
    if (isNewMoon) return EclipseKind::Solar;
    return gamma + u - 1.0129 >= 0 ? EclipseKind::PartialLunar : EclipseKind::TotalLunar;
}

// Time of day (0..1) of a phase moment on the given day. A moment the day
// corrections moved onto this day from just across midnight is put at the
// nearest end of the day.
double timeOfDayOn(double day, double moment) {
    if (moment < day) return 0;
    if (moment >= day + 1) return 1439.0 / 1440;
    return moment - day;
}

// dayCount of the epoch new moon, 21 January −849 (Julian).
double epochDayCount() { return dayCount(-849, 1, 21, CalendarKind::Julian); }

// Number of the lunar month that begins on civil date `first` (dayCount
// `firstDay`): ordinary months since the epoch new moon, less the leap
// months up to the end of that civil year, placed by the leap table.
int monthNumberOfFirstDay(const CivilDate& first, double firstDay) {
    const int year = first.year;
    const double lunations = std::floor((firstDay - 1 - epochDayCount()) / 29.530588 + 0.5);
    long long n = static_cast<long long>(lunations) - leapCount(year);
    // Historical changes of the first month of the year.
    if (year <= 240) n += 1;
    if (year <= 237) n -= 1;
    if (year < 24) n += 1;
    if (year < 9) n -= 1;
    if (year <= -255) n += 1;
    if (year <= -256) n += 2;
    if (year <= -722) n += 1;
    const int m = static_cast<int>(((n - 3) % 12 + 12) % 12) + 1;

    const int leap = leapMonth(year);
    if (m == leap) return (first.month == 1 && leap != 12) ? m + 1 : -m;
    if (m < leap) return m % 12 + 1;
    if (first.month < m && leap != 0) return m % 12 + 1;
    return m;
}

}  // namespace

double phaseTerm(double k, double T, double c, double d, double e, double f) {
    return frac(c * k) * TwoPi + d - e * T * T - f * T * T * T;
}

LunarDayResult lunarDayOf(int year, int month, int day, CalendarKind kind) {
    const double today = dayCount(year, month, day, kind);
    if (!std::isfinite(today)) return {};
    const SeriesBase base = seriesBaseOf(year);

    // Steps j = -1, -0.5, 0 … 13 (whole j new moons, half j full moons) run
    // from the lunation before the year's first to well past its last. The
    // lunar day counts from the last new moon on or before today.
    constexpr int Steps = 29;
    auto stepValue = [](int step) { return -1 + step * 0.5; };
    int newMoonStep = -1;
    for (int step = 0; step < Steps; step += 2) {
        const double sinceNewMoon = today - std::floor(phaseAt(base, stepValue(step)).moment);
        if (sinceNewMoon >= 0 && sinceNewMoon <= 29) newMoonStep = step;
    }
    if (newMoonStep < 0) return {};  // only for years far beyond any calendar
    const Phase newMoon = phaseAt(base, stepValue(newMoonStep));
    const int seriesDay = static_cast<int>(today - std::floor(newMoon.moment)) + 1;

    // Where the series puts a new moon on the wrong side of midnight, the day
    // is corrected; the new and full moon of the corrected lunation follow.
    const int lunarDay = correctedLunarDay(today, seriesDay);
    int lunationStep = newMoonStep;
    if (lunarDay < seriesDay - 15) lunationStep += 2;  // day 30 became day 1
    if (lunarDay > seriesDay + 15) lunationStep -= 2;  // day 1 became day 30
    const double newMoonDay = today - lunarDay + 1;

    LunarDayResult r;
    r.day = lunarDay;
    if (lunationStep < 0 || lunationStep + 1 >= Steps) return r;
    const Phase lunationNewMoon = phaseAt(base, stepValue(lunationStep));
    const Phase fullMoon = phaseAt(base, stepValue(lunationStep + 1));
    const double fullDay = std::floor(fullMoon.moment) - newMoonDay + 1;
    if (lunarDay == 1) {
        r.phase = MoonPhase::NewMoon;
        r.phaseTime = timeOfDayOn(today, lunationNewMoon.moment);
        r.eclipse = eclipseAt(lunationNewMoon, true);
    } else if (lunarDay == fullDay) {
        r.phase = MoonPhase::FullMoon;
        r.phaseTime = timeOfDayOn(today, fullMoon.moment);
        r.eclipse = eclipseAt(fullMoon, false);
    }
    return r;
}

int lunarMonthOf(int year, int month, int day, CalendarKind kind) {
    return lunarMonthOf(year, month, day, kind, lunarDayOf(year, month, day, kind).day);
}

int lunarMonthOf(int year, int month, int day, CalendarKind kind, int lunarDay) {
    const double today = dayCount(year, month, day, kind);
    if (!std::isfinite(today) || lunarDay < 1 || lunarDay > 30) return 0;
    // The whole lunar month takes the number of its first day.
    const double firstDay = today - (lunarDay - 1);
    const CivilDate first = civilDateOfDayCount(static_cast<std::int64_t>(firstDay), kind);
    return correctedLunarMonth(today, monthNumberOfFirstDay(first, firstDay));
}

}  // namespace calendar
