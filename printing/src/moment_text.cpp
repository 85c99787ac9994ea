#include "printing/moment_text.h"

#include <array>
#include <cstdio>

namespace printing {
namespace {

// Digits only, `min`..`max` of them.
std::optional<int> number(std::string_view text, std::size_t min, std::size_t max) {
    if (text.size() < min || text.size() > max) return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// The three parts of a text split at `sep`; all empty when there are more.
std::array<std::string_view, 3> split3(std::string_view text, char sep) {
    std::array<std::string_view, 3> parts;
    std::size_t part = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != sep) continue;
        if (part > 2) return {};
        parts[part++] = text.substr(start, i - start);
        start = i + 1;
    }
    return parts;
}

MomentParse refused(MomentTextFault fault, std::string error) { return {std::nullopt, fault, std::move(error)}; }

MomentTextFault faultOf(calendar::DateFault fault) {
    switch (fault) {
        case calendar::DateFault::Year: return MomentTextFault::Year;
        case calendar::DateFault::Month: return MomentTextFault::Month;
        case calendar::DateFault::Day: return MomentTextFault::Day;
        case calendar::DateFault::SwitchGap: return MomentTextFault::SwitchGap;
        case calendar::DateFault::Hour: return MomentTextFault::Hour;
        case calendar::DateFault::Minute: return MomentTextFault::Minute;
    }
    return MomentTextFault::NotADate;
}

}  // namespace

MomentParse parseMoment(std::string_view date, std::optional<std::string_view> time) {
    const std::array<std::string_view, 3> d = split3(date, '-');
    const auto year = number(d[0], 3, 4);
    const auto month = number(d[1], 1, 2);
    const auto day = number(d[2], 1, 2);
    if (!year || !month || !day) {
        return refused(MomentTextFault::NotADate, "not a date: \"" + std::string(date) + "\" (expected YYYY-MM-DD)");
    }
    calendar::CivilMoment m{*year, *month, *day, 0, 0};
    if (const auto fault = calendar::checkDate(m.year, m.month, m.day)) {
        const calendar::YearSpan years = calendar::SupportedYears;
        if (*fault == calendar::DateFault::Year) {
            return refused(MomentTextFault::Year, "year " + std::to_string(m.year) + " is outside " +
                                                      std::to_string(years.first) + ".." + std::to_string(years.last));
        }
        if (*fault == calendar::DateFault::Month) {
            return refused(MomentTextFault::Month,
                           "no such date: " + std::string(date) + " (month " + std::to_string(m.month) + ")");
        }
        return refused(faultOf(*fault), "no such date: " + std::string(date));
    }
    if (time) {
        const std::size_t colon = time->find(':');
        const auto hour = colon == std::string_view::npos ? std::nullopt : number(time->substr(0, colon), 1, 2);
        const auto minute = colon == std::string_view::npos ? std::nullopt : number(time->substr(colon + 1), 2, 2);
        if (!hour || !minute) {
            return refused(MomentTextFault::NotATime, "not a time: \"" + std::string(*time) + "\" (expected HH:MM)");
        }
        m.hour = *hour;
        m.minute = *minute;
        if (const auto fault = calendar::checkMoment(m)) return refused(faultOf(*fault), "no such time: " + std::string(*time));
    }
    return {m, {}, {}};
}

MomentParse parseMomentText(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return parseMoment(text);
    const std::string_view time = text.substr(space + 1);
    if (time.empty()) {
        return refused(MomentTextFault::NotATime,
                       "not a moment: \"" + std::string(text) + "\" (expected YYYY-MM-DD HH:MM)");
    }
    return parseMoment(text.substr(0, space), time);
}

std::string momentText(const calendar::CivilMoment& m) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    return text;
}

}  // namespace printing
