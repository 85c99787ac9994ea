#pragma once
// A chart's place and clock rules as JSON keys, and those keys read back:
// "timeBasis", "place" and "ziRule", as qmchart's chart JSON names them.
// Written only for rules other than the default, so that what held default
// rules before (a default chart, a case file) stays as it was. The case
// library stores and exports a case's rules in this form.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "place/rules.h"

namespace printing {

// {"timeBasis": "true", "place": {"name": "乌鲁木齐", "longitude": 87.6,
//  "latitude": 43.8, "zone": "Asia/Urumqi"}, "ziRule": 0}: the basis and
// the day change whenever the rules are not the default; the place unless
// the basis is 北京时间 (with "daylightSaving": false when it is switched off
// for a place with a zone; a place has no "name" when typed by hand). An
// empty object for the default rules.
nlohmann::ordered_json timeRulesJson(const place::TimeRules& rules);

// Rules read from those keys of an object (its other keys are not looked
// at); a key that is missing is the default. Every value is checked: a
// known basis, 23 or 0, a place object with a longitude from -180 to 180, a
// latitude from -90 to 90, a city of the city table, a zone the zone data
// knows and no other key. The rules come back normalised
// (place::normalisedRules).
struct TimeRulesRead {
    std::optional<place::TimeRules> rules;
    // When there are none: the key at fault ("timeBasis", "ziRule", "place",
    // or within the place "place.longitude", "place.name" …), its value as
    // JSON (a text without its quotes), and the fault in English.
    std::string field;
    std::string value;
    std::string error;
};
TimeRulesRead readTimeRules(const nlohmann::ordered_json& object);

// Whether a key is one of the three the rules are written in.
bool isTimeRulesKey(const std::string& key);

}  // namespace printing
