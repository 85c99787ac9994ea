#include "calendar/lunar_reckoning.h"

#include "calendar/civil_second.h"

namespace calendar {
namespace {

// Beijing local mean time (116°25′ E) is 14 min 20 s behind UTC+8.
constexpr std::int64_t BeijingMeanTimeLag = 14 * 60 + 20;

}  // namespace

std::int64_t lunarReckoningDay(std::int64_t civilSecond) {
    static const std::int64_t localTimeFrom = civilSecondOf(CivilMoment{1912, 1, 1, 0, 0});
    static const std::int64_t localTimeUntil = civilSecondOf(CivilMoment{1929, 1, 1, 0, 0});
    const bool local = civilSecond >= localTimeFrom && civilSecond < localTimeUntil;
    return dayCountOfCivilSecond(local ? civilSecond - BeijingMeanTimeLag : civilSecond);
}

}  // namespace calendar
