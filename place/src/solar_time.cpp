#include "place/solar_time.h"

#include <cmath>
#include <numbers>

namespace place {

double equationOfTimeSeconds(double julianDayUT) {
    constexpr double degree = std::numbers::pi / 180;
    // Julian centuries from J2000.0; the few seconds between UT and TT move
    // the result by hundredths of a second and are left out.
    const double t = (julianDayUT - 2451545.0) / 36525.0;
    const double l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) * degree;  // mean longitude
    const double m = (357.52911 + t * (35999.05029 - t * 0.0001537)) * degree;    // mean anomaly
    const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);          // eccentricity
    const double obliquity = (23.0 + 26.0 / 60 + 21.448 / 3600 - t * (46.8150 + t * (0.00059 - t * 0.001813)) / 3600) * degree;
    // The Sun's true longitude from the equation of the centre (to e³),
    // its right ascension on the mean equator, and the mean longitude less it.
    const double centre = (2 * e - e * e * e / 4) * std::sin(m) + 1.25 * e * e * std::sin(2 * m) +
                          13.0 / 12 * e * e * e * std::sin(3 * m);
    const double lambda = l0 + centre;
    const double alpha = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda));
    const double radians = std::remainder(l0 - alpha, 2 * std::numbers::pi);
    // One radian of hour angle is 86400 / 2π seconds.
    return radians * 86400.0 / (2 * std::numbers::pi);
}

std::int64_t meanTimeOffsetSeconds(double longitude) { return std::llround(longitude * 240.0); }

}  // namespace place
