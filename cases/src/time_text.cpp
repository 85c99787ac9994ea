#include "time_text.h"

#include <chrono>
#include <ctime>

namespace cases::detail {
namespace {

// Reads exactly `digits` digits at `pos`.
std::optional<int> number(std::string_view text, std::size_t& pos, std::size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool take(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::int64_t> parseIsoTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    const auto year = number(text, pos, 4);
    if (!year || !take(text, pos, '-')) return std::nullopt;
    const auto month = number(text, pos, 2);
    if (!month || !take(text, pos, '-')) return std::nullopt;
    const auto day = number(text, pos, 2);
    if (!day) return std::nullopt;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;

    int hour = 0, minute = 0, second = 0, millisecond = 0;
    if (pos < text.size()) {
        if (!take(text, pos, 'T') && !take(text, pos, ' ')) return std::nullopt;
        const auto h = number(text, pos, 2);
        if (!h || !take(text, pos, ':')) return std::nullopt;
        const auto m = number(text, pos, 2);
        if (!m || *h > 23 || *m > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        if (take(text, pos, ':')) {
            const auto s = number(text, pos, 2);
            if (!s || *s > 59) return std::nullopt;
            second = *s;
            if (take(text, pos, '.') || take(text, pos, ',')) {
                // The first three digits are the milliseconds; more are dropped.
                std::size_t digits = 0;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
                    if (digits < 3) millisecond = millisecond * 10 + (text[pos] - '0');
                }
                if (digits == 0) return std::nullopt;
                for (std::size_t d = digits; d < 3; ++d) millisecond *= 10;
            }
        }
    }
    const std::int64_t dayMs = static_cast<std::int64_t>(sys_days(date).time_since_epoch().count()) * 86400000;
    const std::int64_t clockMs = ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;

    if (pos == text.size()) {
        // Local time, by the system's rules; a time they do not reach is
        // read as UTC.
        std::tm local{};
        local.tm_year = *year - 1900;
        local.tm_mon = *month - 1;
        local.tm_mday = *day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        const std::time_t t = std::mktime(&local);
        if (t == static_cast<std::time_t>(-1)) return dayMs + clockMs;
        return static_cast<std::int64_t>(t) * 1000 + millisecond;
    }
    if (take(text, pos, 'Z')) return pos == text.size() ? std::optional<std::int64_t>(dayMs + clockMs) : std::nullopt;
    const bool plus = take(text, pos, '+');
    if (!plus && !take(text, pos, '-')) return std::nullopt;
    const auto offsetHours = number(text, pos, 2);
    if (!offsetHours) return std::nullopt;
    int offsetMinutes = 0;
    if (pos < text.size()) {
        take(text, pos, ':');
        const auto m = number(text, pos, 2);
        if (!m) return std::nullopt;
        offsetMinutes = *m;
    }
    if (pos != text.size() || *offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
    const std::int64_t offset = (*offsetHours * 60 + offsetMinutes) * std::int64_t{60000};
    return dayMs + clockMs - (plus ? offset : -offset);
}

}  // namespace cases::detail
