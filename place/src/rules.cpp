#include "place/rules.h"

#include <cmath>
#include <cstdio>

namespace place {

std::string longitudeText(double longitude) {
    if (!std::isfinite(longitude)) return {};
    const long long minutes = std::llround(std::fabs(longitude) * 60);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld°%02lld′", minutes / 60, minutes % 60);
    return std::string(longitude < 0 ? "西经" : "东经") + digits;
}

std::string basisAndPlaceText(const TimeRules& rules) {
    std::string line(timeBasisText(rules.basis));
    if (rules.basis == TimeBasis::Beijing) return line;
    if (!rules.place.name.empty()) line += " " + rules.place.name;
    // A zone's clock is named by its city; a longitude is given wherever it
    // counts, or where there is nothing else to name.
    if (rules.basis != TimeBasis::Clock || rules.place.zone.empty()) line += " " + longitudeText(rules.place.longitude);
    return line;
}

std::string rulesAsideText(const TimeRules& rules) {
    std::string aside;
    if (rules.basis != TimeBasis::Beijing && !rules.daylightSaving && !rules.place.zone.empty()) {
        aside += "，不计夏令时";
    }
    if (rules.dayChange == calendar::DayChange::AtMidnight) aside += "，零点换日";
    return aside;
}

std::string rulesText(const TimeRules& rules) { return basisAndPlaceText(rules) + rulesAsideText(rules); }

}  // namespace place
