#include "calendar/lunar.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calendar/civil_date.h"
#include "calendar/leap_months.h"
#include "calendar/lunar_months.h"
#include "ganzhi/utf8.h"
#include "calendar/year_cache.h"

namespace calendar {
namespace {

bool isKnownKind(CalendarKind kind) {
    return kind == CalendarKind::Automatic || kind == CalendarKind::Gregorian ||
           kind == CalendarKind::Julian;
}

// The n-th (0-based) character of a text, or the empty text.
std::string characterAt(std::string_view text, int n) {
    const std::vector<std::string_view> characters = ganzhi::utf8Characters(text);
    if (n < 0 || n >= static_cast<int>(characters.size())) return "";
    return std::string(characters[static_cast<std::size_t>(n)]);
}

// The lunar dates of the days of one civil year of a mode, each computed the
// first time it is asked for: entry (month - 1) * 31 + day - 1, 0 until known.
struct LunarYear {
    mutable std::array<std::atomic<std::uint32_t>, 12 * 31> days{};
};

constexpr int PackedYearOffset = 1 << 14;

std::uint32_t packed(const LunarDate& d) {
    const auto year = static_cast<std::uint32_t>(d.year + PackedYearOffset);
    return year << 11 | static_cast<std::uint32_t>(d.month) << 6 | static_cast<std::uint32_t>(d.day) << 1 |
           (d.isLeapMonth ? 1u : 0u);
}

LunarDate unpacked(std::uint32_t p) {
    return {static_cast<int>(p >> 11) - PackedYearOffset, static_cast<int>(p >> 6 & 0xF),
            static_cast<int>(p >> 1 & 0x1F), (p & 1) != 0};
}

// The lunar date of a civil date by `compute`, kept in `cache`.
template <typename Compute>
LunarDate cachedLunarDate(YearCache<LunarYear>& cache, const CivilDate& date, Compute compute) {
    const LunarYear& year = cache.get(date.year, [](int) { return std::make_unique<LunarYear>(); });
    std::atomic<std::uint32_t>& entry = year.days[static_cast<std::size_t>((date.month - 1) * 31 + date.day - 1)];
    const std::uint32_t known = entry.load(std::memory_order_relaxed);
    if (known != 0) return unpacked(known);
    const LunarDate d = compute(date);
    entry.store(packed(d), std::memory_order_relaxed);
    return d;
}

}  // namespace

LunarDay::LunarDay(int year, int month, int day, CalendarKind kind) {
    if (!isKnownKind(kind)) {
        throw std::invalid_argument("LunarDay: unknown calendar kind " + std::to_string(static_cast<int>(kind)));
    }
    if (month < 1 || month > 12) {
        throw std::invalid_argument("LunarDay: month " + std::to_string(month) + " is not 1..12");
    }
    if (day < 1 || day > monthLength(year, month, kind)) {
        throw std::invalid_argument("LunarDay: day " + std::to_string(day) + " is not in month " +
                                    std::to_string(month) + " of " + std::to_string(year));
    }
    if (effectiveCalendar(year, month, day, kind) == EffectiveCalendar::Invalid) {
        const double count = dayCount(year, month, day, CalendarKind::Gregorian);
        const CivilDate julian = civilDateOfDayCount(static_cast<std::int64_t>(count), kind);
        year = julian.year;
        month = julian.month;
        day = julian.day;
    }
    const LunarDayResult r = lunarDayOf(year, month, day, kind);
    day_ = r.day;
    phase_ = r.phase;
    phaseTime_ = r.phaseTime;
    eclipse_ = r.eclipse;
    signedMonth_ = lunarMonthOf(year, month, day, kind, r.day);
    if (day_ < 1 || signedMonth_ == 0) {
        // Only far outside the years of any calendar does the series lose
        // track; such a day reads as the first of the first month.
        day_ = 1;
        signedMonth_ = 1;
    }
    // The lunar year is named by the civil year its first month begins in,
    // so the name changes at 正月初一 and nowhere else. A lunar month lies
    // within a few civil months after its number (its new year falls
    // between November and April in every era the formula covers): early
    // civil months still in the 11th or 12th lunar month belong to the
    // year before, late civil months already in the first lunar months to
    // the year after.
    const int behind = month - this->month();
    if (behind < -6 && year > INT_MIN) {
        lunarYear_ = year - 1;
    } else if (behind > 6 && year < INT_MAX) {
        lunarYear_ = year + 1;
    } else {
        lunarYear_ = year;
    }
}

std::string LunarDay::dayName() const {
    if (day_ == 10) return "初十";
    constexpr std::string_view Characters = "十一二三四五六七八九初十廿三";
    return characterAt(Characters, 10 + day_ / 10) + characterAt(Characters, day_ % 10);
}

std::string LunarDay::monthName() const {
    const int n = month();
    constexpr std::string_view Numerals = "一二三四五六七八九十";
    std::string name = n == 1 ? "正" : characterAt(Numerals, (n - 1) % 10);
    if (n > 10) name = "十" + name;
    return isLeapMonth() ? "闰" + name : name;
}

std::string_view LunarDay::phaseName() const {
    switch (phase_) {
        case MoonPhase::NewMoon: return "newMoon";
        case MoonPhase::FullMoon: return "fullMoon";
        default: return "none";
    }
}

std::string_view LunarDay::chinesePhaseName() const {
    switch (phase_) {
        case MoonPhase::NewMoon: return "朔";
        case MoonPhase::FullMoon: return "望";
        default: return "";
    }
}

std::string LunarDay::phaseTimeText() const {
    if (phase_ == MoonPhase::None || !(phaseTime_ >= 0 && phaseTime_ < 1)) return "";
    const double hours = phaseTime_ * 24;
    const int hour = std::clamp(static_cast<int>(std::floor(hours)), 0, 23);
    const int minute = std::clamp(static_cast<int>(std::floor((hours - hour) * 60)), 0, 59);
    return std::to_string(hour) + (minute < 10 ? ":0" : ":") + std::to_string(minute);
}

std::string_view LunarDay::eclipseName() const {
    switch (eclipse_) {
        case EclipseKind::Solar: return "日食";
        case EclipseKind::TotalLunar: return "月全食";
        case EclipseKind::PartialLunar: return "月偏食";
        default: return "";
    }
}

namespace {

// The civil day whose lunar date a moment has: the moment's own day, or from
// 23:00 the next one; the year clamped to `first`..`last`, the month and
// day into range.
CivilDate lunarDayOfMoment(const CivilMoment& moment, int first, int last) {
    constexpr CalendarKind kind = lunarCalendarKind;
    CivilDate date;
    date.year = std::clamp(moment.year, first, last);
    date.month = std::clamp(moment.month, 1, 12);
    date.day = std::clamp(moment.day, 1, monthLength(date.year, date.month, kind));
    if (moment.hour >= 23) date = nextCivilDay(date, kind);
    return date;
}

LunarDate astronomicalLunarDateOf(const CivilDate& date) {
    constexpr CalendarKind kind = lunarCalendarKind;
    static YearCache<LunarYear> cache(100, 10001);
    return cachedLunarDate(cache, date, [](const CivilDate& d) {
        // A day of the 1582 gap is read in the Gregorian calendar.
        const bool skipped = effectiveCalendar(d.year, d.month, d.day, kind) == EffectiveCalendar::Invalid;
        const CalendarKind reading = skipped ? CalendarKind::Gregorian : kind;
        return astronomicalLunarDate(static_cast<std::int64_t>(dayCount(d.year, d.month, d.day, reading)));
    });
}

}  // namespace

bool formulaHasLunarTable(int year) { return year >= FirstLeapTableYear && year <= LastLeapTableYear; }

LunarDate lunarDateOf(const CivilMoment& moment) {
    constexpr CalendarKind kind = lunarCalendarKind;
    const CivilDate date = lunarDayOfMoment(moment, FirstLeapTableYear, SupportedYears.last);
    // Past its leap table the formula knows no months: they come from the
    // new moons, as in the astronomical calendar.
    if (!formulaHasLunarTable(date.year)) return astronomicalLunarDateOf(date);
    static YearCache<LunarYear> cache(FirstLeapTableYear, LastLeapTableYear + 1);
    return cachedLunarDate(cache, date, [](const CivilDate& d) { return LunarDay(d.year, d.month, d.day, kind).date(); });
}

LunarDate lunarDateOf(const CivilMoment& moment, CalendarMode mode) {
    if (mode == CalendarMode::Formula) return lunarDateOf(moment);
    return astronomicalLunarDateOf(lunarDayOfMoment(moment, SupportedYears.first, SupportedYears.last));
}

}  // namespace calendar
