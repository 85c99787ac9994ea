#include "calendar/astronomy.h"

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
    const double p = (0.10180391e-4 + (0.47020439e-6 + (-0.5417367e-9 + (-0.2507948e-11 + 0.463486e-14 * T) * T) * T) * T) * T;
    const double q = (-0.113469002e-3 + (0.12372674e-6 + (0.1265417e-8 + (-0.1371808e-11 - 0.320334e-14 * T) * T) * T) * T) * T;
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
double solve(F f, double guess, double rate) {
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
        if (std::fabs(t1 - t0) < 1e-4) break;
    }
    return t1;
}

}  // namespace

double deltaTSeconds(double y) {
    if (y < -500 || y >= 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 500) {
        const double u = y / 100;
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600) {
        const double u = (y - 1000) / 100;
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700) {
        const double t = y - 1600;
        return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
    }
    if (y < 1800) {
        const double t = y - 1700;
        return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
    }
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547));
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + t * (1.067 + t * (-1 / 260.0 - t / 718));
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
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
    return solve(f, guessJulianDayUT, 360 / 29.530588853);
}

}  // namespace calendar::astronomy
