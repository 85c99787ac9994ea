#include "place/rules.h"

#include <cmath>
#include <cstdio>

namespace place {

TimeRules normalisedRules(TimeRules rules) {
    if (rules.basis == TimeBasis::Beijing) rules.place = {};
    if (rules.place.zone.empty()) rules.daylightSaving = true;
    return rules;
}

std::string longitudeText(double longitude) {
    if (!std::isfinite(longitude)) return {};
    const long long minutes = std::llround(std::fabs(longitude) * 60);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld°%02lld′", minutes / 60, minutes % 60);
    return std::string(longitude < 0 ? "西经" : "东经") + digits;
}

std::string placeText(const TimeRules& rules) {
    if (rules.basis == TimeBasis::Beijing) return {};
    std::string text = rules.place.name;
    if (rules.basis != TimeBasis::Clock || rules.place.zone.empty()) {
        if (!text.empty()) text += ' ';
        text += longitudeText(rules.place.longitude);
    }
    return text;
}

std::string rulesText(const TimeRules& rules) {
    if (rules.isDefault()) return {};
    constexpr std::string_view Between = " · ";
    std::string text(timeBasisText(rules.basis));
    if (const std::string where = placeText(rules); !where.empty()) text += std::string(Between) + where;
    if (rules.basis != TimeBasis::Beijing && !rules.daylightSaving && !rules.place.zone.empty()) {
        text += std::string(Between) + "不计夏令时";
    }
    if (rules.dayChange == calendar::DayChange::AtMidnight) {
        text += std::string(Between) + std::string(dayChangeText(rules.dayChange));
    }
    return text;
}

}  // namespace place
