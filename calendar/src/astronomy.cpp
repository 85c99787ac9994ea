#include "calendar/astronomy.h"

#include <array>
#include <cmath>
#include <mutex>

#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

namespace calendar::astronomy {
namespace {

constexpr double J2000 = 2451545.0;
constexpr double DaysPerCentury = 36525.0;
constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 180.0 / Pi;
constexpr double ArcsecondsPerDegree = 3600.0;

// c[0] + c[1]·x + c[2]·x² + …
template <std::size_t N>
constexpr double polynomial(const std::array<double, N>& c, double x) {
    double sum = 0;
    for (std::size_t i = N; i-- > 0;) sum = sum * x + c[i];
    return sum;
}

// ΔT of Espenak and Meeus: up to `until`, a polynomial in
// (year − origin) / scale; after the last segment, and before −500, their
// long-term parabola. Their 2050..2150 blend, −20 + 32·((y − 1820)/100)²
// − 0.5628·(2150 − y), is written out as a polynomial in y − 1820.
struct DeltaTSegment {
    double until;
    double origin;
    double scale;
    std::array<double, 8> coefficients;
};

constexpr std::array<DeltaTSegment, 14> DeltaTSegments = {{
    {-500, 1820, 100, {-20, 0, 32}},
    {500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}},
    {1600, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1700, 1600, 1, {120, -0.9808, -0.01532, 1 / 7129.0}},
    {1800, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000.0}},
    {1860, 1800, 1, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1900, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174.0}},
    {1920, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1941, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1961, 1950, 1, {29.07, 0.407, -1 / 233.0, 1 / 2547.0}},
    {1986, 1975, 1, {45.45, 1.067, -1 / 260.0, -1 / 718.0}},
    {2005, 2000, 1, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2050, 2000, 1, {62.92, 0.32217, 0.005589}},
    {2150, 1820, 1, {-20 - 0.5628 * 330, 0.5628, 0.0032}},
}};
constexpr DeltaTSegment LongTermDeltaT = {0, 1820, 100, {-20, 0, 32}};

// libnova caches its last Earth position and its last nutation in static
// variables; every call into it holds this lock.
std::mutex& libnovaLock() {
    static std::mutex lock;
    return lock;
}

double centuriesSinceJ2000(double julianDay) { return (julianDay - J2000) / DaysPerCentury; }

// Degrees reduced to (−180, 180].
double signedDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// General precession in longitude (IAU 2006, the first two terms), degrees.
double precessionInLongitude(double T) { return (5028.796195 * T + 1.1054348 * T * T) / ArcsecondsPerDegree; }

// libnova gives both bodies on the mean ecliptic and equinox of J2000. The
// rotation of ELP2000-82B (Laskar's polynomials P and Q for the ecliptic
// pole) carries a J2000 vector onto the mean ecliptic of date, measured from
// the departure point; adding the precession in longitude then measures it
// from the mean equinox of date.
struct Vector {
    double x, y, z;
};

double longitudeOnEclipticOfDate(const Vector& v, double T) {
    constexpr std::array<double, 6> P = {0, 0.10180391e-4, 0.47020439e-6, -0.5417367e-9, -0.2507948e-11, 0.463486e-14};
    constexpr std::array<double, 6> Q = {0, -0.113469002e-3, 0.12372674e-6, 0.1265417e-8, -0.1371808e-11, -0.320334e-14};
    const double p = polynomial(P, T);
    const double q = polynomial(Q, T);
    const double r = 2 * std::sqrt(1 - p * p - q * q);
    const double pq = 2 * p * q;
    const double p2 = 1 - 2 * p * p;
    const double q2 = 1 - 2 * q * q;
    // The transpose of the date → J2000 rotation.
    const double x = p2 * v.x + pq * v.y - p * r * v.z;
    const double y = pq * v.x + q2 * v.y + q * r * v.z;
    return std::atan2(y, x) * DegreesPerRadian + precessionInLongitude(T);
}

Vector unitVector(double longitudeDegrees, double latitudeDegrees) {
    const double l = longitudeDegrees / DegreesPerRadian;
    const double b = latitudeDegrees / DegreesPerRadian;
    return {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
}

struct SolarPosition {
    double longitude;  // geometric, ecliptic and equinox of date
    double distance;   // AU
};

SolarPosition solarPositionLocked(double jdTT) {
    ln_helio_posn sun{};
    ln_get_solar_geom_coords(jdTT, &sun);
    return {longitudeOnEclipticOfDate(unitVector(sun.L, sun.B), centuriesSinceJ2000(jdTT)), sun.R};
}

// Nutation in longitude, degrees. libnova reuses its last value for any day
// within 0.1 of the last one asked; asking a day far from this one first
// makes the value depend on this day alone, whatever was asked before.
double nutationInLongitudeLocked(double jdTT) {
    ln_nutation n{};
    ln_get_nutation(jdTT + 1, &n);
    ln_get_nutation(jdTT, &n);
    return n.longitude;
}

double apparentSolarLongitudeLocked(double jdTT) {
    const SolarPosition sun = solarPositionLocked(jdTT);
    const double aberration = 20.4898 / ArcsecondsPerDegree / sun.distance;
    return sun.longitude + nutationInLongitudeLocked(jdTT) - aberration;
}

double lunarElongationLocked(double jdTT) {
    ln_rect_posn moon{};
    ln_get_lunar_geo_posn(jdTT, &moon, 0);
    const double T = centuriesSinceJ2000(jdTT);
    // The light from the Moon takes about 1.3 s, in which it moves 0.7″.
    const double moonLongitude = longitudeOnEclipticOfDate({moon.X, moon.Y, moon.Z}, T) - 0.7 / ArcsecondsPerDegree;
    const SolarPosition sun = solarPositionLocked(jdTT);
    const double sunLongitude = sun.longitude - 20.4898 / ArcsecondsPerDegree / sun.distance;
    // The nutation in longitude moves both bodies alike and drops out.
    return signedDegrees(moonLongitude - sunLongitude);
}

// Solves f(t) = 0 for a function of the UT day that grows by about `rate`
// degrees a day near its root: a Newton step on the mean rate, then secant
// steps. Secant steps shrink faster than geometrically; once a step is below
// about ten seconds, the next iterate is within a millisecond.
template <typename F>
double solve(F f, double guess, double rate, double toleranceDays = 1e-4) {
    double t0 = guess;
    double f0 = f(t0);
    double t1 = t0 - f0 / rate;
    for (int i = 0; i < 20; ++i) {
        const double f1 = f(t1);
        const double slope = (f1 - f0) / (t1 - t0);
        const double t2 = t1 - f1 / (std::isfinite(slope) && slope > rate / 4 ? slope : rate);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        if (std::fabs(t1 - t0) < toleranceDays) break;
    }
    return t1;
}

}  // namespace

double deltaTSeconds(double y) {
    for (const DeltaTSegment& segment : DeltaTSegments) {
        if (y < segment.until) return polynomial(segment.coefficients, (y - segment.origin) / segment.scale);
    }
    return polynomial(LongTermDeltaT.coefficients, (y - LongTermDeltaT.origin) / LongTermDeltaT.scale);
}

double terrestrialTime(double julianDayUT) {
    const double year = 2000 + (julianDayUT - J2000) / 365.2425;
    return julianDayUT + deltaTSeconds(year) / 86400;
}

double apparentSolarLongitude(double julianDayTT) {
    const std::lock_guard<std::mutex> guard(libnovaLock());
    return std::fmod(std::fmod(apparentSolarLongitudeLocked(julianDayTT), 360.0) + 360.0, 360.0);
}

double lunarElongation(double julianDayTT) {
    const std::lock_guard<std::mutex> guard(libnovaLock());
    return lunarElongationLocked(julianDayTT);
}

double solarLongitudeMoment(double degrees, double guessJulianDayUT) {
    const std::lock_guard<std::mutex> guard(libnovaLock());
    const auto f = [degrees](double ut) {
        return signedDegrees(apparentSolarLongitudeLocked(terrestrialTime(ut)) - degrees);
    };
    return solve(f, guessJulianDayUT, 360 / 365.2422);
}

double newMoonMoment(double guessJulianDayUT) {
    const std::lock_guard<std::mutex> guard(libnovaLock());
    const auto f = [](double ut) { return lunarElongationLocked(terrestrialTime(ut)); };
    return solve(f, guessJulianDayUT, 360 / SynodicMonthDays, 1e-8);
}

}  // namespace calendar::astronomy
