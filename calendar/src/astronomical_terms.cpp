#include "calendar/astronomical_terms.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calendar/astronomy.h"
#include "calendar/civil.h"
#include "calendar/civil_second.h"
#include "calendar/terms.h"
#include "term_table.h"
#include "calendar/year_cache.h"

namespace calendar {
namespace {

constexpr double J2000 = 2451545.0;

// Mean longitude of the Sun (degrees) d days of TT after J2000, and its rate.
constexpr double MeanLongitudeAtJ2000 = 280.46646;
constexpr double MeanDailyMotion = 0.98564736;

double degreesAbout(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Where the mean Sun reaches the longitude of term index k near a UT day: a
// first guess, within the two days by which the true Sun leads or lags.
double meanTermMoment(int termIndex, double nearJulianDayUT) {
    const double tt = astronomy::terrestrialTime(nearJulianDayUT);
    const double mean = MeanLongitudeAtJ2000 + MeanDailyMotion * (tt - J2000);
    const double ttAtTerm = tt + degreesAbout(termLongitude(termIndex) - mean) / MeanDailyMotion;
    return ttAtTerm - (tt - nearJulianDayUT);
}

std::array<std::int64_t, 24> computeTermSecondsOf(int year) {
    // The terms in civil order, 小寒 first, each guessed from the two before.
    const double january1 = dayCount(year, 1, 1, CalendarKind::Automatic) + 1721425 - 0.5;
    std::array<std::int64_t, 24> seconds{};
    double previous = 0;
    double beforePrevious = 0;
    for (int n = 0; n < 24; ++n) {
        const int index = termIndexOfTermNumber(n + 1);
        double guess = 0;
        if (n == 0) {
            guess = meanTermMoment(index, january1 + 5);
        } else if (n == 1) {
            guess = previous + 15.2;
        } else {
            guess = 2 * previous - beforePrevious;
        }
        const double moment = astronomy::solarLongitudeMoment(termLongitude(index), guess);
        seconds[static_cast<std::size_t>(index - 1)] = civilSecondOfJulianDay(moment);
        beforePrevious = previous;
        previous = moment;
    }
    return seconds;
}

}  // namespace

double termLongitude(int termIndex) { return std::fmod(315.0 + 15.0 * (termIndex - 1) + 3600.0, 360.0); }

std::array<std::int64_t, 24> computeAstronomicalTermSeconds(int year) { return computeTermSecondsOf(year); }

const std::array<std::int64_t, 24>& astronomicalTermSeconds(int year) {
    year = std::clamp(year, FirstAstronomicalTermYear, LastAstronomicalTermYear);
    if (year >= TermTableFirstYear && year <= TermTableLastYear) {
        return term_table::Seconds[static_cast<std::size_t>(year - TermTableFirstYear)];
    }
    using Terms = std::array<std::int64_t, 24>;
    static YearCache<Terms> cache(FirstAstronomicalTermYear, LastAstronomicalTermYear);
    return cache.get(year, [](int y) { return std::make_unique<const Terms>(computeTermSecondsOf(y)); });
}

}  // namespace calendar
