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

// 东经87°36′ / 西经74°00′: a longitude to the minute of arc.
std::string longitudeText(double longitude);

// The rules in words, in two parts a chart's time line puts its clock
// readings between: the basis and its place ("真太阳时 乌鲁木齐 东经87°36′",
// "北京时间"), and what is set apart from the usual ("，不计夏令时",
// "，零点换日"; empty when nothing is).
std::string basisAndPlaceText(const TimeRules& rules);
std::string rulesAsideText(const TimeRules& rules);
// Both together: "真太阳时 乌鲁木齐 东经87°36′，零点换日".
std::string rulesText(const TimeRules& rules);

}  // namespace place
