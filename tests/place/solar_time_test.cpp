// The equation of time and local mean time.
#include <gtest/gtest.h>

#include "calendar/civil_second.h"
#include "place/rules.h"
#include "place/solar_time.h"

namespace {

double eotMinutesAtNoonUT(int year, int month, int day) {
    // A civil second is a UTC+8 reading: 20:00 there is 12:00 UT.
    const std::int64_t second = calendar::civilSecondOf(calendar::CivilMoment{year, month, day, 20, 0});
    return place::equationOfTimeSeconds(calendar::julianDayOfCivilSecond(second)) / 60.0;
}

// Almanac values of the equation of time (apparent less mean solar time), to
// the tenth of a minute, as tabled in the Astronomical Almanac and quoted in
// Meeus, Astronomical Algorithms, ch. 28 (extremes +16.4 min early November,
// −14.2 min mid-February; zero about 15 April, 13 June, 1 September and
// 25 December). The table changes by seconds from year to year; half a
// minute is allowed.
struct EotCase {
    int year, month, day;
    double minutes;
};

TEST(EquationOfTime, MatchesTheAlmanacToTheMinute) {
    const EotCase cases[] = {
        {2024, 2, 11, -14.2}, {2024, 4, 15, 0.0},  {2024, 5, 14, 3.7},   {2024, 6, 13, 0.0},
        {2024, 7, 26, -6.5},  {2024, 9, 1, 0.0},   {2024, 11, 3, 16.4},  {2024, 12, 25, 0.0},
        {1900, 11, 3, 16.4},  {1900, 2, 11, -14.2}, {2100, 11, 3, 16.4}, {2100, 2, 11, -14.2},
    };
    for (const EotCase& c : cases) {
        EXPECT_NEAR(eotMinutesAtNoonUT(c.year, c.month, c.day), c.minutes, 0.5)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(EquationOfTime, ExtremesFallWhereTheAlmanacPutsThem) {
    // The largest value of the year is in the first days of November, the
    // smallest in the middle of February.
    double most = -100, least = 100;
    int mostDay = 0, leastDay = 0;
    for (int d = 0; d < 366; ++d) {
        const std::int64_t s = calendar::civilSecondOf(calendar::CivilMoment{2024, 1, 1, 20, 0}) + d * 86400LL;
        const double e = place::equationOfTimeSeconds(calendar::julianDayOfCivilSecond(s));
        if (e > most) most = e, mostDay = d;
        if (e < least) least = e, leastDay = d;
    }
    EXPECT_NEAR(most / 60, 16.4, 0.1);
    EXPECT_NEAR(least / 60, -14.2, 0.1);
    EXPECT_TRUE(mostDay >= 300 && mostDay <= 310) << mostDay;  // 27 October .. 6 November
    EXPECT_TRUE(leastDay >= 38 && leastDay <= 45) << leastDay;  // 8 .. 15 February
}

TEST(MeanTime, FourMinutesADegreeEastOfGreenwich) {
    EXPECT_EQ(place::meanTimeOffsetSeconds(120.0), 8 * 3600);
    EXPECT_EQ(place::meanTimeOffsetSeconds(87.6), 5 * 3600 + 50 * 60 + 24);
    EXPECT_EQ(place::meanTimeOffsetSeconds(-74.0), -(4 * 3600 + 56 * 60));
    EXPECT_EQ(place::meanTimeOffsetSeconds(0.0), 0);
}

TEST(LongitudeText, DegreesAndMinutesEastOrWest) {
    EXPECT_EQ(place::longitudeText(87.6), "东经87°36′");
    EXPECT_EQ(place::longitudeText(-74.006), "西经74°00′");
    EXPECT_EQ(place::longitudeText(116.9999), "东经117°00′");
    EXPECT_EQ(place::longitudeText(0.0), "东经0°00′");
}

}  // namespace
