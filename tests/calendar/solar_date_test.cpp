#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "calendar/solar_date.h"

using namespace calendar;

TEST(SolarDate, TimeTextAndCalendarName) {
    const SolarDate d(2024, 2, 10, "12:30:15:500");
    EXPECT_EQ(d.hour(), 12);
    EXPECT_EQ(d.minute(), 30);
    EXPECT_EQ(d.second(), 15);
    EXPECT_EQ(d.millisecond(), 500);
    EXPECT_EQ(d.calendarName(), "公历");
    EXPECT_EQ(SolarDate(2024, 2, 10, "0:0:0:0", 8, CalendarKind::Gregorian).calendarName(), "格里历");
    EXPECT_EQ(SolarDate(2024, 2, 10, "0:0:0:0", 8, CalendarKind::Julian).calendarName(), "儒略历");

    const SolarDate defaults(2024, 2, 10);
    EXPECT_EQ(defaults.hour() + defaults.minute() + defaults.second() + defaults.millisecond(), 0);
    const SolarDate partial(2024, 2, 10, "7:x:");
    EXPECT_EQ(partial.hour(), 7);
    EXPECT_EQ(partial.minute(), 0);
    EXPECT_EQ(SolarDate(2024, 2, 10, "99999999999:5").hour(), 0);  // no int: read as 0
}

TEST(SolarDate, RejectsImpossibleDates) {
    EXPECT_THROW(SolarDate(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(SolarDate(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(SolarDate(2024, 4, 31), std::invalid_argument);
    EXPECT_THROW(SolarDate(2024, 1, 1, "0:0", NAN), std::invalid_argument);
    EXPECT_THROW(SolarDate(2024, 1, 1, "0:0", 8, static_cast<CalendarKind>(0)), std::invalid_argument);
}

TEST(SolarDate, JulianDay) {
    EXPECT_DOUBLE_EQ(SolarDate(2000, 1, 1, "20:0:0:0").julianDay(), 2451545.0);  // noon UT
    EXPECT_DOUBLE_EQ(SolarDate(2000, 1, 1, "12:0:0:0", 0).julianDay(), 2451545.0);
    EXPECT_DOUBLE_EQ(SolarDate(1582, 10, 4, "12:0:0:0", 0).julianDay(), 2299160.0);  // Julian date
    EXPECT_DOUBLE_EQ(SolarDate(1582, 10, 15, "12:0:0:0", 0).julianDay(), 2299161.0);
    EXPECT_DOUBLE_EQ(SolarDate(2000, 1, 1, "18:30:30:0", 0).julianDay(), 2451545.0 + (6.5 + 0.5 / 60) / 24);
    EXPECT_TRUE(std::isinf(SolarDate(1582, 10, 10).julianDay()));  // skipped by the automatic kind
}

TEST(SolarDate, WeekdayAndLunarMansion) {
    const struct {
        int year, month, day;
        int weekday;
        const char* name;
        const char* word;
        int mansion;
        const char* mansionName;
    } cases[] = {
        {2024, 2, 10, 6, "六", "SATURDAY", 2, "氐"}, {2024, 2, 11, 0, "日", "SUNDAY", 3, "房"},
        {2000, 1, 1, 6, "六", "SATURDAY", 16, "胃"}, {1582, 10, 4, 4, "四", "THURSDAY", 7, "斗"},
        {1582, 10, 15, 5, "五", "FRIDAY", 8, "牛"},  {2023, 6, 1, 4, "四", "THURSDAY", 28, "角"},
        {2023, 6, 2, 5, "五", "FRIDAY", 1, "亢"},
    };
    for (const auto& c : cases) {
        const SolarDate d(c.year, c.month, c.day);
        EXPECT_EQ(d.weekdayNumber(), c.weekday) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(d.weekdayName(), c.name);
        EXPECT_EQ(d.weekdayWord(), c.word);
        EXPECT_EQ(d.lunarMansionNumber(), c.mansion) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(d.lunarMansionName(), c.mansionName);
    }
    const SolarDate skipped(1582, 10, 10);
    EXPECT_EQ(skipped.weekdayNumber(), -1);
    EXPECT_EQ(skipped.weekdayName(), "");
    EXPECT_EQ(skipped.weekdayWord(), "");
    EXPECT_EQ(skipped.lunarMansionNumber(), 0);
    EXPECT_EQ(skipped.lunarMansionName(), "");
}

TEST(SolarDate, PillarsAndZodiac) {
    const SolarDate d(2024, 3, 5, "14:7");
    EXPECT_EQ(d.yearPillarName() + d.monthPillarName() + d.dayPillarName() + d.hourPillarName(), "甲辰丁卯戊辰己未");
    EXPECT_EQ(d.yearPillar(), 41);
    EXPECT_EQ(d.zodiacAnimal(), "龙");
    EXPECT_EQ(SolarDate(2024, 2, 4, "16:24").zodiacAnimal(), "兔");  // still 癸卯 before 立春
    EXPECT_EQ(SolarDate(2020, 6, 1).zodiacAnimal(), "鼠");
    EXPECT_EQ(SolarDate(2019, 6, 1).zodiacAnimal(), "猪");
}

TEST(SolarDate, MonthLengthAndSize) {
    EXPECT_EQ(SolarDate(2024, 1, 5).monthLength(), 31);
    EXPECT_EQ(SolarDate(2024, 1, 5).monthSize(), "大");
    EXPECT_EQ(SolarDate(2024, 4, 5).monthSize(), "小");
    EXPECT_EQ(SolarDate(2024, 2, 5).monthLength(), 29);
    EXPECT_EQ(SolarDate(2023, 2, 5).monthLength(), 28);
    EXPECT_EQ(SolarDate(2023, 2, 5).monthSize(), "平");
    EXPECT_EQ(SolarDate(2024, 12, 5).monthLength(), 31);
    EXPECT_EQ(SolarDate(1900, 2, 5, "0:0", 8, CalendarKind::Julian).monthLength(), 29);
    EXPECT_EQ(SolarDate(1582, 10, 1).monthLength(), 31);  // the skipped days still count
}

TEST(SolarDate, MonthTermsAndLunarDate) {
    const SolarDate d(2024, 2, 10);
    const MonthTerms terms = d.monthTerms();
    EXPECT_EQ(terms.first().index, 1);
    EXPECT_EQ(terms.second().index, 2);
    const LunarDay lunar = d.lunarDate();
    EXPECT_EQ(lunar.date(), (LunarDate{2024, 1, 1, false}));
}
