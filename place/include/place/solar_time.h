#pragma once
// Local mean and apparent solar time.
//
// The equation of time (apparent solar time less mean solar time) comes from
// a closed formula: the Sun's mean longitude L0 and mean anomaly M, the
// orbit's eccentricity and the obliquity as polynomials in time (Meeus,
// Astronomical Algorithms, 2nd ed., ch. 25), the true longitude from the
// equation of the centre to the third power of the eccentricity, and
// E = L0 − α with α the right ascension of that longitude. Measured against
// libnova's solar positions and nutation (tools/measure-equation-of-time.cpp)
// at every 12 hours of 1800-2200 it differs by 2.8 s at most, 0.8 s rms.

#include <cstdint>

namespace place {

// The equation of time in seconds at a UT Julian day: positive when the
// Sun crosses the meridian before 12:00 local mean time (early November,
// about +16 min), negative in February (about −14 min).
double equationOfTimeSeconds(double julianDayUT);

// Seconds to add to UTC for local mean time at a longitude (degrees, east
// positive), to the nearest second: 240 s a degree.
std::int64_t meanTimeOffsetSeconds(double longitude);

}  // namespace place
