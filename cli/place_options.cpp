#include "place_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/civil_second.h"
#include "place/cities.h"
#include "place/reading.h"
#include "place/zone.h"

void addPlaceOptions(CLI::App& app, PlaceOptions& o) {
    app.add_option("--city", o.city,
                   "the place by a city's Chinese, pinyin or English name (乌鲁木齐, xianggang, Sydney); "
                   "the moment is then its clock's reading");
    app.add_option("--longitude", o.longitude,
                   "the place by its longitude in decimal degrees, east positive (87.6, -74.0); "
                   "the moment is then Beijing time unless --zone is given");
    app.add_option("--zone", o.zone, "the place's IANA time zone (Asia/Shanghai, America/New_York)");
    app.add_option("--time-basis", o.basis,
                   "the time the day and hour pillars are read in: beijing (default), clock (the zone's "
                   "standard time), mean (local mean time) or true (local apparent solar time)");
    app.add_option("--zi", o.zi, "the hour the day pillar changes at: 23 (default) or 0");
    app.add_flag("--no-dst", o.noDaylightSaving, "read the zone's clock without daylight saving");
}

PlaceRulesParse placeRulesOf(const PlaceOptions& o) {
    place::TimeRules rules;
    const auto basis = place::timeBasisFromName(o.basis);
    if (!basis) return {std::nullopt, "unknown time basis \"" + o.basis + "\" (use beijing, clock, mean or true)"};
    rules.basis = *basis;
    if (o.zi == "23") {
        rules.dayChange = calendar::DayChange::At23;
    } else if (o.zi == "0" || o.zi == "00") {
        rules.dayChange = calendar::DayChange::AtMidnight;
    } else {
        return {std::nullopt, "--zi: use 23 or 0, not \"" + o.zi + "\""};
    }
    const bool placeGiven = !o.city.empty() || !o.longitude.empty() || !o.zone.empty();
    if (!o.city.empty()) {
        const place::City* city = place::cityNamed(o.city);
        if (!city) return {std::nullopt, "unknown city \"" + o.city + "\" (give --longitude and --zone instead)"};
        rules.place = place::placeOf(*city);
        // A city's moment is read on its zone's clock; a program that cannot
        // read the zone database (a Windows installation without its data
        // folder) cannot read it, and must not read it as Beijing time.
        if (!rules.place.zone.empty() && !place::zoneExists(rules.place.zone)) {
            return {std::nullopt, "no time-zone data can be read for " + rules.place.zone +
                                      " (give --longitude instead of --city)"};
        }
    }
    if (!o.longitude.empty()) {
        char* end = nullptr;
        const double longitude = std::strtod(o.longitude.c_str(), &end);
        if (end == o.longitude.c_str() || *end != '\0' || !std::isfinite(longitude) || std::fabs(longitude) > 180) {
            return {std::nullopt, "--longitude: not a longitude in degrees from -180 to 180: \"" + o.longitude + "\""};
        }
        rules.place.longitude = longitude;
        if (o.city.empty()) {
            rules.place.name.clear();
            rules.place.zone.clear();
            rules.place.latitude = 0;
        }
    }
    if (!o.zone.empty()) {
        if (!place::zoneExists(o.zone)) return {std::nullopt, "unknown time zone \"" + o.zone + "\""};
        rules.place.zone = o.zone;
    }
    if (placeGiven && rules.basis == place::TimeBasis::Beijing) {
        return {std::nullopt, "a place (--city, --longitude, --zone) needs --time-basis clock, mean or true"};
    }
    if (!placeGiven && (rules.basis == place::TimeBasis::Mean || rules.basis == place::TimeBasis::True)) {
        return {std::nullopt, "--time-basis " + o.basis + " needs a place (--city or --longitude)"};
    }
    if (o.noDaylightSaving) {
        if (rules.place.zone.empty()) return {std::nullopt, "--no-dst needs a place with a time zone (--city or --zone)"};
        rules.daylightSaving = false;
    }
    return {rules, {}};
}

namespace {

std::string offsetText(int seconds) {
    char text[16];
    const int a = seconds < 0 ? -seconds : seconds;
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return text;
}

std::string clockText(std::int64_t civilSecond) {
    const calendar::ExactMoment m = calendar::exactMomentOfCivilSecond(civilSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    return text;
}

}  // namespace

std::string clockReadingProblem(const calendar::CivilMoment& typed, const place::TimeRules& rules) {
    const place::ZoneReading z = place::clockReadingOf(typed, rules);
    if (z.kind == place::ClockKind::Unique || z.kind == place::ClockKind::NoZone) return {};
    const std::int64_t local = calendar::civilSecondOf(typed);
    const std::string& zone = rules.place.zone;
    const auto reading = [&](const place::ZoneOffsets& o) {
        return clockText(local) + " " + o.abbreviation + " (" + offsetText(o.offset) + ") = " +
               clockText(local - o.offset) + " UTC";
    };
    if (z.kind == place::ClockKind::Skipped) {
        return clockText(local) + " never showed on the clocks of " + zone +
               " (they were put forward past it). Read with the offset before the change it would be " +
               reading(z.first) + ", with the offset after it " + reading(z.second) +
               "; give the moment as it was shown, or use --no-dst for standard time";
    }
    return clockText(local) + " showed twice on the clocks of " + zone + ": " + reading(z.first) + " and " +
           reading(z.second) + "; give it as standard time with --no-dst to say which";
}
