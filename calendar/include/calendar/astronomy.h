#pragma once
// Positions of the Sun and the Moon, and the moments when the Sun reaches a
// longitude (the solar terms) and when the Moon overtakes the Sun (new
// moons). The planetary theories are libnova's: VSOP87 for the Sun,
// ELP2000-82B (full series) for the Moon, and its nutation.
//
// Times are Julian days. "UT" days are Universal Time (civil time less the
// zone); "TT" days are Terrestrial Time, the time the theories run on. They
// differ by ΔT. Longitudes are in degrees on the ecliptic and equinox of date.
//
// Every function here may be called from any thread; libnova keeps caches
// of its own, so calls into it are serialised.

namespace calendar::astronomy {

// ΔT = TT − UT in seconds for a decimal year, from the polynomials of
// Espenak and Meeus ("Five Millennium Canon of Solar Eclipses", NASA
// TP-2006-214141, section 2.6), with their parabola −20 + 32·u² outside
// their table and the blend between 2050 and 2150 as published.
double deltaTSeconds(double decimalYear);

// TT Julian day of a UT Julian day.
double terrestrialTime(double julianDayUT);

// Apparent longitude of the Sun at a TT instant: VSOP87 (J2000 frame)
// carried to the ecliptic of date, plus the precession in longitude and the
// nutation in longitude, less the aberration 20.4898″/R.
double apparentSolarLongitude(double julianDayTT);

// Longitude of the Moon less that of the Sun at a TT instant, both on the
// ecliptic of date, in (−180, 180]. Zero at a new moon.
double lunarElongation(double julianDayTT);

// The UT instant when the apparent solar longitude equals `degrees`, found
// from a guess within about ten days of it.
double solarLongitudeMoment(double degrees, double guessJulianDayUT);

// The mean synodic month in days (Meeus, Astronomical Algorithms, ch. 49).
inline constexpr double SynodicMonthDays = 29.530588861;

// The UT instant of the new moon nearest a guess (within about ten days),
// to a few milliseconds: close enough to tell the day of a new moon that
// falls seconds from midnight.
double newMoonMoment(double guessJulianDayUT);

}  // namespace calendar::astronomy
