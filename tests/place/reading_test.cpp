// From a typed moment to the instant and the local reading, by the zone
// database and the time bases.
#include <gtest/gtest.h>

#include <string>

#include "calendar/civil_second.h"
#include "place/reading.h"
#include "place/zone.h"

namespace {

using calendar::CivilMoment;
using calendar::ExactMoment;
using place::TimeBasis;

place::TimeRules rulesOf(TimeBasis basis, double longitude, const std::string& zone, bool dst = true) {
    place::TimeRules r;
    r.basis = basis;
    r.place.longitude = longitude;
    r.place.zone = zone;
    r.daylightSaving = dst;
    return r;
}

struct ReadingCase {
    const char* what;
    CivilMoment typed;
    place::TimeRules rules;
    ExactMoment utc;
    ExactMoment local;
};

TEST(Reading, InstantAndLocalReadingByBasis) {
    const double urumqi = 87.6;
    const ReadingCase cases[] = {
        // Urumqi keeps Beijing time on its clocks.
        {"Urumqi, Beijing time", {2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Beijing, urumqi, "Asia/Shanghai"),
         {2024, 3, 5, 3, 0, 0}, {2024, 3, 5, 11, 0, 0}},
        {"Urumqi, clock", {2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Clock, urumqi, "Asia/Shanghai"),
         {2024, 3, 5, 3, 0, 0}, {2024, 3, 5, 11, 0, 0}},
        {"Urumqi, mean time", {2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Mean, urumqi, "Asia/Shanghai"),
         {2024, 3, 5, 3, 0, 0}, {2024, 3, 5, 8, 50, 24}},
        // The equation of time on 5 March is −11 min 26 s.
        {"Urumqi, true solar time", {2024, 3, 5, 11, 0}, rulesOf(TimeBasis::True, urumqi, "Asia/Shanghai"),
         {2024, 3, 5, 3, 0, 0}, {2024, 3, 5, 8, 38, 58}},
        // A longitude without a zone: the typed moment is Beijing time.
        {"longitude only, mean time", {2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Mean, urumqi, ""),
         {2024, 3, 5, 3, 0, 0}, {2024, 3, 5, 8, 50, 24}},
        // China kept daylight saving in 1986-1991: 10:00 on the clock was
        // 09:00 standard time.
        {"Beijing 1988, daylight saving", {1988, 7, 1, 10, 0}, rulesOf(TimeBasis::Clock, 116.4, "Asia/Shanghai"),
         {1988, 7, 1, 1, 0, 0}, {1988, 7, 1, 9, 0, 0}},
        {"Beijing 1988, switched off", {1988, 7, 1, 10, 0},
         rulesOf(TimeBasis::Clock, 116.4, "Asia/Shanghai", false), {1988, 7, 1, 2, 0, 0}, {1988, 7, 1, 10, 0, 0}},
        {"Beijing 1988 09:30, daylight saving", {1988, 7, 1, 9, 30},
         rulesOf(TimeBasis::Clock, 116.4, "Asia/Shanghai"), {1988, 7, 1, 0, 30, 0}, {1988, 7, 1, 8, 30, 0}},
        // New York in summer: the clock is UTC−4, standard time UTC−5.
        {"New York summer, clock", {2024, 7, 4, 12, 0}, rulesOf(TimeBasis::Clock, -74.006, "America/New_York"),
         {2024, 7, 4, 16, 0, 0}, {2024, 7, 4, 11, 0, 0}},
        {"New York summer, mean time", {2024, 7, 4, 12, 0}, rulesOf(TimeBasis::Mean, -74.0, "America/New_York"),
         {2024, 7, 4, 16, 0, 0}, {2024, 7, 4, 11, 4, 0}},
        // Sydney in January keeps daylight saving (UTC+11); the local day
        // may differ from the UTC one.
        {"Sydney summer, clock", {2024, 1, 10, 23, 30}, rulesOf(TimeBasis::Clock, 151.2, "Australia/Sydney"),
         {2024, 1, 10, 12, 30, 0}, {2024, 1, 10, 22, 30, 0}},
        {"London winter, clock", {2024, 1, 10, 0, 30}, rulesOf(TimeBasis::Clock, -0.13, "Europe/London"),
         {2024, 1, 10, 0, 30, 0}, {2024, 1, 10, 0, 30, 0}},
    };
    for (const ReadingCase& c : cases) {
        const place::MomentReading r = place::readMoment(c.typed, c.rules);
        EXPECT_EQ(r.kind, place::ClockKind::Unique) << c.what;
        EXPECT_EQ(r.utc(), c.utc) << c.what;
        EXPECT_EQ(r.local(), c.local) << c.what;
    }
}

TEST(Reading, BeijingBasisIgnoresThePlace) {
    place::TimeRules r = rulesOf(TimeBasis::Beijing, -74.0, "America/New_York");
    const place::MomentReading reading = place::readMoment({2024, 3, 10, 2, 30}, r);
    EXPECT_EQ(reading.beijing(), (ExactMoment{2024, 3, 10, 2, 30, 0}));
    EXPECT_EQ(reading.local(), (ExactMoment{2024, 3, 10, 2, 30, 0}));
    EXPECT_EQ(place::clockReadingOf({2024, 3, 10, 2, 30}, r).kind, place::ClockKind::Unique);
}

TEST(Reading, SkippedAndRepeatedClockReadingsAreNamed) {
    const auto ny = rulesOf(TimeBasis::Clock, -74.0, "America/New_York");
    // 2024-03-10: 02:00 EST became 03:00 EDT.
    const place::ZoneReading skipped = place::clockReadingOf({2024, 3, 10, 2, 30}, ny);
    EXPECT_EQ(skipped.kind, place::ClockKind::Skipped);
    EXPECT_EQ(skipped.first.offset, -5 * 3600);
    EXPECT_EQ(skipped.second.offset, -4 * 3600);
    EXPECT_EQ(place::readMoment({2024, 3, 10, 2, 30}, ny).kind, place::ClockKind::Skipped);
    // 2024-11-03: 02:00 EDT became 01:00 EST, so 01:30 came twice.
    const place::ZoneReading repeated = place::clockReadingOf({2024, 11, 3, 1, 30}, ny);
    EXPECT_EQ(repeated.kind, place::ClockKind::Repeated);
    EXPECT_EQ(repeated.first.offset, -4 * 3600);
    EXPECT_EQ(repeated.second.offset, -5 * 3600);
    // The hours around them exist once; without daylight saving every hour does.
    EXPECT_EQ(place::clockReadingOf({2024, 3, 10, 3, 30}, ny).kind, place::ClockKind::Unique);
    EXPECT_EQ(place::clockReadingOf({2024, 3, 10, 1, 59}, ny).kind, place::ClockKind::Unique);
    EXPECT_EQ(place::clockReadingOf({2024, 3, 10, 2, 30}, rulesOf(TimeBasis::Clock, -74.0, "America/New_York", false)).kind,
              place::ClockKind::Unique);
    // Mean time read from a zone's clock meets the same gap.
    EXPECT_EQ(place::clockReadingOf({2024, 3, 10, 2, 30}, rulesOf(TimeBasis::Mean, -74.0, "America/New_York")).kind,
              place::ClockKind::Skipped);
}

// "Now" on the clock moments are typed on: 2024-01-15 02:30 UTC.
TEST(Reading, TheTypedClockAtAnInstant) {
    const std::int64_t instant = calendar::civilSecondOf(CivilMoment{2024, 1, 15, 2, 30}) + 59;
    const struct {
        const char* what;
        place::TimeRules rules;
        CivilMoment typed;
    } cases[] = {
        {"Beijing time, whatever the place", rulesOf(TimeBasis::Beijing, 151.2, "Australia/Sydney"), {2024, 1, 15, 10, 30}},
        {"a longitude without zone is typed in Beijing time", rulesOf(TimeBasis::True, 87.6, ""), {2024, 1, 15, 10, 30}},
        {"Sydney's summer clock", rulesOf(TimeBasis::Clock, 151.2, "Australia/Sydney"), {2024, 1, 15, 13, 30}},
        {"Sydney without daylight saving", rulesOf(TimeBasis::True, 151.2, "Australia/Sydney", false), {2024, 1, 15, 12, 30}},
        {"New York, the day before", rulesOf(TimeBasis::Mean, -74.0, "America/New_York"), {2024, 1, 14, 21, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(place::typedMomentAt(instant, c.rules), c.typed) << c.what;
        // What is typed reads back as the same minute.
        EXPECT_EQ(place::readMoment(c.typed, c.rules).utcSecond, instant - 59) << c.what;
    }
}

TEST(Reading, UnknownZoneIsReadAsBeijingTime) {
    EXPECT_FALSE(place::zoneExists("Mars/Olympus_Mons"));
    EXPECT_FALSE(place::zoneExists(""));
    EXPECT_TRUE(place::zoneExists("Asia/Shanghai"));
    const place::MomentReading r = place::readMoment({2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Clock, 0, "Mars/Olympus_Mons"));
    EXPECT_EQ(r.beijing(), (ExactMoment{2024, 3, 5, 11, 0, 0}));
    EXPECT_EQ(place::clockReadingOf({2024, 3, 5, 11, 0}, rulesOf(TimeBasis::Clock, 0, "Mars/Olympus_Mons")).kind,
              place::ClockKind::NoZone);
}

TEST(Reading, TheEndsOfTheYearsReadWithoutFault) {
    // Far from the database's transitions the zones keep their first and last offsets.
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "Australia/Sydney", ""}) {
        for (TimeBasis b : {TimeBasis::Clock, TimeBasis::Mean, TimeBasis::True}) {
            const auto rules = rulesOf(b, 151.2, zone);
            (void)place::readMoment({100, 1, 1, 0, 0}, rules);
            (void)place::readMoment({9999, 12, 31, 23, 59}, rules);
            (void)place::readMoment({1582, 10, 4, 23, 59}, rules);
        }
    }
}

}  // namespace
