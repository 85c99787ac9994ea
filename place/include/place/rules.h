#pragma once
// Where and by which clock a moment is read: the place, the time basis and
// the day-change rule a chart request carries. Plain values; nothing here
// needs the time-zone data.
//
// The moment a user types is the clock reading at the place: for a place
// with a zone, that zone's clock (daylight saving as the zone kept it, unless
// switched off); for a place without one, Beijing time (UTC+8). Under the
// 北京时间 basis the place is not used at all: the moment is Beijing time, as
// every chart has always read it. The basis then says in which local time the
// day and hour pillars are taken:
//   Beijing  UTC+8
//   Clock    the zone's standard time (a daylight-saving hour taken off)
//   Mean     local mean time, UTC + longitude / 15 h
//   True     local apparent solar time, mean time + the equation of time

#include <optional>
#include <string>
#include <string_view>

#include "calendar/pillars.h"

namespace place {

enum class TimeBasis { Beijing, Clock, Mean, True };

// "beijing", "clock", "mean", "true": the basis on command lines and in JSON.
constexpr std::string_view timeBasisName(TimeBasis basis) {
    switch (basis) {
        case TimeBasis::Clock: return "clock";
        case TimeBasis::Mean: return "mean";
        case TimeBasis::True: return "true";
        case TimeBasis::Beijing: break;
    }
    return "beijing";
}

constexpr std::optional<TimeBasis> timeBasisFromName(std::string_view name) {
    for (TimeBasis b : {TimeBasis::Beijing, TimeBasis::Clock, TimeBasis::Mean, TimeBasis::True}) {
        if (timeBasisName(b) == name) return b;
    }
    return std::nullopt;
}

// 北京时间, 当地钟表时间, 平太阳时, 真太阳时.
constexpr std::string_view timeBasisText(TimeBasis basis) {
    switch (basis) {
        case TimeBasis::Clock: return "当地钟表时间";
        case TimeBasis::Mean: return "平太阳时";
        case TimeBasis::True: return "真太阳时";
        case TimeBasis::Beijing: break;
    }
    return "北京时间";
}

// The hour the day pillar changes at, as written on command lines and in
// JSON: 23 or 0.
constexpr int dayChangeHour(calendar::DayChange rule) { return rule == calendar::DayChange::At23 ? 23 : 0; }

// 23点换日, 0点换日.
constexpr std::string_view dayChangeText(calendar::DayChange rule) {
    return rule == calendar::DayChange::At23 ? "23点换日" : "0点换日";
}

struct Place {
    std::string name;          // a city's name; empty for a longitude typed by hand
    double longitude = 120.0;  // degrees, east positive
    double latitude = 0.0;     // degrees, north positive
    std::string zone;          // IANA zone; empty: Beijing time (UTC+8)

    friend bool operator==(const Place&, const Place&) = default;
};

struct TimeRules {
    TimeBasis basis = TimeBasis::Beijing;
    Place place;
    bool daylightSaving = true;  // read the zone's clock with its daylight-saving hours
    calendar::DayChange dayChange = calendar::DayChange::At23;

    // Today's reading: Beijing time, the day changing at 23:00.
    bool isDefault() const { return basis == TimeBasis::Beijing && dayChange == calendar::DayChange::At23; }

    friend bool operator==(const TimeRules&, const TimeRules&) = default;
};

// The same rules with what they do not read put back to the defaults: no
// place under the 北京时间 basis, daylight saving on where there is no zone.
// Two rules that chart every moment alike are equal once normalised.
TimeRules normalisedRules(TimeRules rules);

// 东经87°36′ / 西经74°00′: a longitude to the minute of arc.
std::string longitudeText(double longitude);

// The place as a chart's header names it: the city, then the longitude,
// which the 当地钟表时间 basis leaves out for a place with a zone
// ("乌鲁木齐 东经87°36′", "纽约", "东经100°00′"). Empty under the 北京时间 basis.
std::string placeText(const TimeRules& rules);

// The rules on one line, for the places that list them beside a moment:
// "真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日"; 不计夏令时 when daylight saving is
// off, the day change only when it is midnight. Empty for the default rules.
std::string rulesText(const TimeRules& rules);

}  // namespace place
