#pragma once
// Lunar (农历) calendar: the lunar date of a civil moment, and the lunar
// reading of a civil day with its moon phase and eclipse.

#include <string>
#include <string_view>

#include "calendar/calendar_mode.h"
#include "calendar/civil.h"
#include "calendar/date_check.h"
#include "calendar/lunation.h"
#include "calendar/moment.h"

namespace calendar {

struct LunarDate {
    int year = 0;   // the lunar year's civil number
    int month = 1;  // 1..12
    int day = 1;    // 1..30
    bool isLeapMonth = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Lunar date of a moment by the formula, read with lunarCalendarKind; from
// 23:00 the next civil day's lunar date applies. The formula's months rest
// on its leap table (FirstLeapTableYear..LastLeapTableYear, leap_months.h);
// past its end the months are those of the new moons, as in the
// astronomical calendar (formulaHasLunarTable tells which). The year is
// clamped to the table's first year and SupportedYears' last, the month to
// 1..12 and the day into the month, so every moment gives a date.
LunarDate lunarDateOf(const CivilMoment& moment);

// Whether the formula's own months cover a civil year (see above).
bool formulaHasLunarTable(int year);

// Lunar date of a moment on the calendar of a mode: formula mode gives
// lunarDateOf above; astronomical mode the months of lunar_months.h, for
// years clamped to SupportedYears. From 23:00 the next civil day applies.
// In both, the year is named by the civil year its 正月 begins in and
// changes only at 正月初一.
//
// Both keep the date of each civil day once it has been asked for, for the
// life of the program; any thread may ask.
LunarDate lunarDateOf(const CivilMoment& moment, CalendarMode mode);

// The lunar reading of one civil day.
class LunarDay {
public:
    // A date in the ten days the automatic kind skips in October 1582 is read
    // in the Gregorian calendar. Throws std::invalid_argument for a month
    // outside 1..12, a day outside the month or a kind that is none of the
    // three.
    LunarDay(int year, int month, int day, CalendarKind kind = lunarCalendarKind);

    int day() const { return day_; }                   // 1..30
    int signedMonth() const { return signedMonth_; }   // 1..12, negative for a leap month
    int month() const { return signedMonth_ < 0 ? -signedMonth_ : signedMonth_; }
    bool isLeapMonth() const { return signedMonth_ < 0; }
    int lunarYear() const { return lunarYear_; }
    LunarDate date() const { return {lunarYear_, month(), day_, isLeapMonth()}; }

    std::string dayName() const;    // "初一" … "三十"
    std::string monthName() const;  // "正", "二" … "十二", with "闰" before a leap month

    MoonPhase phase() const { return phase_; }
    std::string_view phaseName() const;         // "newMoon", "fullMoon" or "none"
    std::string_view chinesePhaseName() const;  // "朔", "望" or empty
    double phaseTime() const { return phaseTime_; }  // time of day 0..1, -1 when no phase
    std::string phaseTimeText() const;          // "7:05"; empty when no phase

    EclipseKind eclipse() const { return eclipse_; }
    std::string_view eclipseName() const;  // "日食", "月全食", "月偏食" or empty

private:
    int lunarYear_ = 0;
    int signedMonth_ = 1;
    int day_ = 1;
    MoonPhase phase_ = MoonPhase::None;
    double phaseTime_ = -1;
    EclipseKind eclipse_ = EclipseKind::None;
};

}  // namespace calendar
