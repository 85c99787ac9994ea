#include "calendar/solar_date.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calendar/civil_date.h"
#include "calendar/pillars.h"
#include "ganzhi/lookups.h"
#include "ganzhi/utf8.h"

namespace calendar {
namespace {

bool isKnownKind(CalendarKind kind) {
    return kind == CalendarKind::Automatic || kind == CalendarKind::Gregorian ||
           kind == CalendarKind::Julian;
}

// The parts of "h:m:s:ms"; a part that is no integer reads as 0.
std::array<int, 4> timeParts(std::string_view text) {
    std::array<int, 4> parts{};
    for (std::size_t i = 0; i < parts.size() && !text.empty(); ++i) {
        const std::size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        parts[i] = (error == std::errc{} && end == part.data() + part.size()) ? value : 0;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return parts;
}

std::string_view characterAt(std::string_view text, long long n) {
    const std::vector<std::string_view> characters = ganzhi::utf8Characters(text);
    if (n < 0 || n >= static_cast<long long>(characters.size())) return {};
    return characters[static_cast<std::size_t>(n)];
}

constexpr std::array<std::string_view, 7> WeekdayWords = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

}  // namespace

SolarDate::SolarDate(int year, int month, int day, std::string_view timeText, double zoneHours, CalendarKind kind)
    : year_(year), month_(month), day_(day), zoneHours_(zoneHours), kind_(kind) {
    if (!isKnownKind(kind)) {
        throw std::invalid_argument("SolarDate: unknown calendar kind " + std::to_string(static_cast<int>(kind)));
    }
    if (month < 1 || month > 12) {
        throw std::invalid_argument("SolarDate: month " + std::to_string(month) + " is not 1..12");
    }
    if (day < 1 || day > calendar::monthLength(year, month, kind)) {
        throw std::invalid_argument("SolarDate: day " + std::to_string(day) + " is not in month " +
                                    std::to_string(month) + " of " + std::to_string(year));
    }
    if (!std::isfinite(zoneHours)) throw std::invalid_argument("SolarDate: time zone is no number");
    const std::array<int, 4> parts = timeParts(timeText);
    hour_ = parts[0];
    minute_ = parts[1];
    second_ = parts[2];
    millisecond_ = parts[3];
}

bool SolarDate::exists() const { return effectiveCalendar(year_, month_, day_, kind_) != EffectiveCalendar::Invalid; }

std::string_view SolarDate::calendarName() const { return calendarKindName(kind_); }

double SolarDate::julianDay() const {
    const EffectiveCalendar cal = effectiveCalendar(year_, month_, day_, kind_);
    if (cal == EffectiveCalendar::Invalid) return dayCount(year_, month_, day_, kind_);  // +infinity
    const double epoch = cal == EffectiveCalendar::Gregorian ? 1721425 : 1721423;
    const double dayFraction = (hour_ + (minute_ + second_ / 60.0) / 60.0) / 24.0;
    return dayFraction - 0.5 - zoneHours_ / 24 + static_cast<double>(dayNumber(year_, month_, day_, kind_)) + epoch;
}

// Day counts are whole numbers; they are reduced as integers, so that no
// rounding of a real remainder can land on the wrong day.
std::int64_t SolarDate::wholeDayCount() const {
    return static_cast<std::int64_t>(dayCount(year_, month_, day_, kind_));
}

int SolarDate::weekdayNumber() const {
    if (!exists()) return -1;
    return static_cast<int>(((wholeDayCount() % 7) + 7) % 7);
}

std::string_view SolarDate::weekdayName() const { return characterAt("日一二三四五六", weekdayNumber()); }

std::string_view SolarDate::weekdayWord() const {
    const int n = weekdayNumber();
    return n < 0 ? std::string_view{} : WeekdayWords[static_cast<std::size_t>(n)];
}

int SolarDate::yearPillar() const { return calendar::yearPillar(year_, month_, day_, hour_, minute_, kind_); }
int SolarDate::monthPillar() const { return calendar::monthPillar(year_, month_, day_, hour_, minute_, kind_); }
int SolarDate::dayPillar() const { return calendar::dayPillar(year_, month_, day_, hour_, kind_); }
int SolarDate::hourPillar() const { return calendar::hourPillar(year_, month_, day_, hour_, kind_); }
std::string SolarDate::yearPillarName() const { return ganzhi::ganZhiName(yearPillar()); }
std::string SolarDate::monthPillarName() const { return ganzhi::ganZhiName(monthPillar()); }
std::string SolarDate::dayPillarName() const { return ganzhi::ganZhiName(dayPillar()); }
std::string SolarDate::hourPillarName() const { return ganzhi::ganZhiName(hourPillar()); }

int SolarDate::lunarMansionNumber() const {
    if (!exists()) return 0;
    return static_cast<int>(((wholeDayCount() - 5) % 28 + 28) % 28) + 1;
}

std::string_view SolarDate::lunarMansionName() const {
    const int n = lunarMansionNumber();
    return n == 0 ? std::string_view{} : characterAt("角亢氐房心尾箕斗牛女虚危室壁奎娄胃昴毕觜参井鬼柳星张翼轸角", n);
}

int SolarDate::monthLength() const {
    return static_cast<int>(dayOfYear(year_, month_ + 1, 1, kind_) - dayOfYear(year_, month_, 1, kind_));
}

std::string_view SolarDate::monthSize() const {
    switch (monthLength()) {
        case 31: return "大";
        case 30: return "小";
        default: return "平";
    }
}

std::string_view SolarDate::zodiacAnimal() const {
    return characterAt("猪鼠牛虎兔龙蛇马羊猴鸡狗", yearPillar() % 12);
}

MonthTerms SolarDate::monthTerms() const { return MonthTerms(year_, month_, kind_); }

LunarDay SolarDate::lunarDate() const { return LunarDay(year_, month_, day_, kind_); }

}  // namespace calendar
