// Measures the closed formula of place/solar_time.h against the equation of
// time taken from libnova's solar position and nutation, at every day of
// 1800-2200 at 0h and 12h UT. Prints the largest difference and where.
//
// Reference (Meeus, Astronomical Algorithms, eq. 28.1):
//   E = L0 − 0.0057183° − α + Δψ·cos ε
// with L0 the Sun's mean longitude (Meeus eq. 28.2, VSOP87's own series),
// α the apparent right ascension from the apparent longitude the calendar
// uses (calendar/astronomy.h: VSOP87, precession, nutation, aberration),
// Δψ the nutation in longitude and ε the true obliquity (libnova).
//
// Build: cmake --build B --target measure_equation_of_time
#include <libnova/nutation.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "calendar/astronomy.h"
#include "place/solar_time.h"

namespace {

double referenceSeconds(double jdUT) {
    const double jdTT = calendar::astronomy::terrestrialTime(jdUT);
    const double tau = (jdTT - 2451545.0) / 365250.0;
    double l0 = 280.4664567 + tau * (360007.6982779 + tau * (0.03032028 + tau * (1.0 / 49931 + tau * (-1.0 / 15300 + tau * (-1.0 / 2000000)))));
    ln_nutation nutation{};
    ln_get_nutation(jdTT, &nutation);
    const double epsilon = (nutation.ecliptic + nutation.obliquity) * std::numbers::pi / 180;
    const double lambda = calendar::astronomy::apparentSolarLongitude(jdTT) * std::numbers::pi / 180;
    const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) * 180 / std::numbers::pi;
    double e = l0 - 0.0057183 - alpha + nutation.longitude * std::cos(epsilon);
    e = std::remainder(e, 360.0);
    return e * 240.0;  // 1° of hour angle = 240 s
}

}  // namespace

int main() {
    // 1800-01-01 0h UT and 2201-01-01 0h UT.
    const double first = 2378496.5;
    const double last = 2524959.5;
    double worst = 0;
    double worstDay = first;
    double sumSquares = 0;
    long count = 0;
    for (double jd = first; jd < last; jd += 0.5) {
        const double d = place::equationOfTimeSeconds(jd) - referenceSeconds(jd);
        sumSquares += d * d;
        ++count;
        if (std::fabs(d) > std::fabs(worst)) {
            worst = d;
            worstDay = jd;
        }
    }
    std::printf("instants: %ld\nlargest difference: %+.2f s at JD %.1f\nrms: %.2f s\n", count, worst, worstDay,
                std::sqrt(sumSquares / static_cast<double>(count)));
    return std::fabs(worst) <= 5.0 ? 0 : 1;
}
