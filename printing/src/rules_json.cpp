#include "printing/rules_json.h"

#include <cmath>
#include <cstdint>

#include "place/cities.h"
#include "place/zone.h"

namespace printing {

using nlohmann::ordered_json;

namespace {

constexpr const char* BasisKey = "timeBasis";
constexpr const char* PlaceKey = "place";
constexpr const char* ZiRuleKey = "ziRule";

std::string valueText(const ordered_json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// `why` names the value as {}.
TimeRulesRead fault(const std::string& field, const ordered_json& value, std::string why) {
    TimeRulesRead read;
    read.field = field;
    read.value = valueText(value);
    if (const std::size_t at = why.find("{}"); at != std::string::npos) {
        why.replace(at, 2, value.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    }
    read.error = "\"" + field + "\" " + why;
    return read;
}

// A number within ±limit, or nothing.
std::optional<double> boundedNumber(const ordered_json& value, double limit) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > limit) return std::nullopt;
    return number;
}

}  // namespace

ordered_json timeRulesJson(const place::TimeRules& rules) {
    ordered_json j = ordered_json::object();
    if (rules.isDefault()) return j;
    j[BasisKey] = std::string(place::timeBasisName(rules.basis));
    if (rules.basis != place::TimeBasis::Beijing) {
        ordered_json where = ordered_json::object();
        if (!rules.place.name.empty()) where["name"] = rules.place.name;
        where["longitude"] = rules.place.longitude;
        where["latitude"] = rules.place.latitude;
        where["zone"] = rules.place.zone;
        if (!rules.daylightSaving && !rules.place.zone.empty()) where["daylightSaving"] = false;
        j[PlaceKey] = std::move(where);
    }
    j[ZiRuleKey] = place::dayChangeHour(rules.dayChange);
    return j;
}

bool isTimeRulesKey(const std::string& key) { return key == BasisKey || key == PlaceKey || key == ZiRuleKey; }

TimeRulesRead readTimeRules(const ordered_json& object) {
    place::TimeRules rules;
    if (!object.is_object()) return fault("timeRules", object, "must be an object, not {}");
    if (const auto it = object.find(BasisKey); it != object.end()) {
        const auto basis = it->is_string() ? place::timeBasisFromName(it->get<std::string>()) : std::nullopt;
        if (!basis) return fault(BasisKey, *it, "must be beijing, clock, mean or true, not {}");
        rules.basis = *basis;
    }
    if (const auto it = object.find(ZiRuleKey); it != object.end()) {
        if (!it->is_number_integer() || (it->get<std::int64_t>() != 23 && it->get<std::int64_t>() != 0)) {
            return fault(ZiRuleKey, *it, "must be 23 or 0, not {}");
        }
        rules.dayChange = it->get<std::int64_t>() == 0 ? calendar::DayChange::AtMidnight : calendar::DayChange::At23;
    }
    if (const auto it = object.find(PlaceKey); it != object.end()) {
        const ordered_json& where = *it;
        if (!where.is_object()) return fault(PlaceKey, where, "must be an object, not {}");
        for (const auto& [key, value] : where.items()) {
            if (key != "name" && key != "longitude" && key != "latitude" && key != "zone" && key != "daylightSaving") {
                return fault("place." + key, value, "is no part of a place");
            }
        }
        const auto longitude = where.find("longitude");
        if (longitude == where.end()) return fault("place.longitude", nullptr, "is missing");
        const std::optional<double> east = boundedNumber(*longitude, 180);
        if (!east) return fault("place.longitude", *longitude, "must be a number from -180 to 180, not {}");
        rules.place.longitude = *east;
        if (const auto latitude = where.find("latitude"); latitude != where.end()) {
            const std::optional<double> north = boundedNumber(*latitude, 90);
            if (!north) return fault("place.latitude", *latitude, "must be a number from -90 to 90, not {}");
            rules.place.latitude = *north;
        }
        if (const auto zone = where.find("zone"); zone != where.end()) {
            if (!zone->is_string()) return fault("place.zone", *zone, "must be a text, not {}");
            rules.place.zone = zone->get<std::string>();
            if (!rules.place.zone.empty() && !place::zoneExists(rules.place.zone)) {
                return fault("place.zone", *zone, "is {}, a time zone this program does not know");
            }
        }
        if (const auto name = where.find("name"); name != where.end()) {
            if (!name->is_string()) return fault("place.name", *name, "must be a text, not {}");
            rules.place.name = name->get<std::string>();
            if (!rules.place.name.empty() && !place::cityOf(rules.place)) {
                return fault("place.name", *name, "is {}, no city of this program's city table");
            }
        }
        if (const auto dst = where.find("daylightSaving"); dst != where.end()) {
            if (!dst->is_boolean()) return fault("place.daylightSaving", *dst, "must be true or false, not {}");
            rules.daylightSaving = dst->get<bool>();
        }
    }
    return {place::normalisedRules(rules), {}, {}, {}};
}

}  // namespace printing
