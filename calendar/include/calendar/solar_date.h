#pragma once
// A civil date with a time of day, and the calendar queries the chart and
// its ju services ask of it: Julian day, weekday, pillars, lunar mansion,
// month length, zodiac animal, the month's solar terms and the lunar date.

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/civil.h"
#include "calendar/lunar.h"
#include "calendar/terms.h"

namespace calendar {

class SolarDate {
public:
    // `timeText` is "hour:minute:second:millisecond"; missing or unreadable
    // parts are 0. `zoneHours` is the offset from UTC (8 for China).
    // Throws std::invalid_argument for a month outside 1..12, a day outside
    // the month, an unknown kind or a zone that is no finite number.
    SolarDate(int year, int month, int day, std::string_view timeText = "0:0:0:0", double zoneHours = 8,
              CalendarKind kind = CalendarKind::Automatic);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    CalendarKind kind() const { return kind_; }
    std::string_view calendarName() const;  // "公历", "格里历" or "儒略历"

    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    int millisecond() const { return millisecond_; }

    // Julian day of the moment (UT); +infinity for a date the kind skips.
    double julianDay() const;

    // 0 = Sunday … 6 = Saturday; -1 (and empty names) for a skipped date.
    int weekdayNumber() const;
    std::string_view weekdayName() const;  // "日", "一" … "六"
    std::string_view weekdayWord() const;  // "SUNDAY" … "SATURDAY"

    // Pillars of the moment (hour and minute of the time text) by the
    // object's kind, as sixty-cycle indices and as texts ("甲子").
    int yearPillar() const;
    int monthPillar() const;
    int dayPillar() const;
    int hourPillar() const;
    std::string yearPillarName() const;
    std::string monthPillarName() const;
    std::string dayPillarName() const;
    std::string hourPillarName() const;

    // Lunar mansion of the day, 1..28, and its name: the names run one
    // mansion on, 1 = 亢 … 27 = 轸, 28 = 角. 0 and empty for a skipped date.
    int lunarMansionNumber() const;
    std::string_view lunarMansionName() const;

    int monthLength() const;               // days in the month (October 1582 counts 31)
    std::string_view monthSize() const;    // "大" (31 days), "小" (30), "平" (February)
    std::string_view zodiacAnimal() const; // animal of the year pillar: "鼠" …

    MonthTerms monthTerms() const;  // the solar terms of this civil month
    LunarDay lunarDate() const;     // the lunar reading of this day

private:
    bool exists() const;
    std::int64_t wholeDayCount() const;  // only for a date that exists

    int year_;
    int month_;
    int day_;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int millisecond_ = 0;
    double zoneHours_;
    CalendarKind kind_;
};

}  // namespace calendar
