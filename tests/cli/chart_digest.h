#pragma once
// A digest of every chart of one civil year: every two-hour period of every
// day (at a minute that wanders through the hour), by each of the three
// methods, in formula mode, each chart as qmchart's JSON. Any change to any
// field of any of those 13,140-odd charts changes the year's digest.

#include <cstdint>
#include <string>

#include "calendar/civil_date.h"
#include "chart/chart.h"
#include "printing/chart_json.h"

namespace digest {

// 64-bit FNV-1a, continued from `hash`.
inline std::uint64_t fnv1a(std::uint64_t hash, const std::string& text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

inline std::uint64_t yearDigest(int year) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (int month = 1; month <= 12; ++month) {
        const int days = calendar::monthLength(year, month, calendar::CalendarKind::Automatic);
        for (int day = 1; day <= days; ++day) {
            for (int hour = 0; hour < 24; hour += 2) {
                const calendar::CivilMoment m{year, month, day, hour, (day * 7 + hour * 11) % 60};
                for (const auto method : {chart::ChartMethod::ChaiBu, chart::ChartMethod::YinPan,
                                          chart::ChartMethod::TianYi}) {
                    const chart::Chart c = chart::computeChart({m, method, calendar::CalendarMode::Formula});
                    hash = fnv1a(hash, printing::chartToJson(c).dump());
                }
            }
        }
    }
    return hash;
}

}  // namespace digest
