#include "moment_args.h"

#include <array>
#include <cctype>

#include "calendar/civil.h"
#include "calendar/civil_date.h"

namespace {

// Digits only, `min`..`max` of them.
std::optional<int> number(const std::string& text, std::size_t min, std::size_t max) {
    if (text.size() < min || text.size() > max) return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

std::array<std::string, 3> split3(const std::string& text, char sep) {
    std::array<std::string, 3> parts;
    std::size_t part = 0;
    for (char ch : text) {
        if (ch == sep) {
            if (++part > 2) return {};
        } else {
            parts[part] += ch;
        }
    }
    return parts;
}

}  // namespace

std::optional<chart::ChartMethod> parseMethod(const std::string& text) {
    if (text == "chaibu") return chart::ChartMethod::ChaiBu;
    if (text == "yinpan") return chart::ChartMethod::YinPan;
    if (text == "tianyi") return chart::ChartMethod::TianYi;
    return chart::methodFromText(text);
}

MomentResult parseMoment(const std::string& date, const std::optional<std::string>& givenTime) {
    const std::array<std::string, 3> d = split3(date, '-');
    const auto year = number(d[0], 3, 4);
    const auto month = number(d[1], 1, 2);
    const auto day = number(d[2], 1, 2);
    if (!year || !month || !day) return {std::nullopt, "not a date: \"" + date + "\" (expected YYYY-MM-DD)"};
    if (*year < 100 || *year > 9999) return {std::nullopt, "year " + std::to_string(*year) + " is outside 100..9999"};
    if (*month < 1 || *month > 12) return {std::nullopt, "no such date: " + date + " (month " + std::to_string(*month) + ")"};
    calendar::CivilMoment m{*year, *month, *day, 0, 0};
    if (*day < 1 || *day > calendar::monthLength(*year, *month, calendar::pillarCalendarKind) ||
        calendar::effectiveCalendar(*year, *month, *day, calendar::pillarCalendarKind) ==
            calendar::EffectiveCalendar::Invalid) {
        return {std::nullopt, "no such date: " + date};
    }
    if (givenTime) {
        const std::string& time = *givenTime;
        const std::size_t colon = time.find(':');
        const auto hour = colon == std::string::npos ? std::nullopt : number(time.substr(0, colon), 1, 2);
        const auto minute = colon == std::string::npos ? std::nullopt : number(time.substr(colon + 1), 2, 2);
        if (!hour || !minute) return {std::nullopt, "not a time: \"" + time + "\" (expected HH:MM)"};
        if (*hour > 23 || *minute > 59) return {std::nullopt, "no such time: " + time};
        m.hour = *hour;
        m.minute = *minute;
    }
    return {m, {}};
}
