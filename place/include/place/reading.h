#pragma once
// From the moment a user types to the instant and to the local reading the
// day and hour pillars are taken in, under a request's rules (rules.h).

#include <cstdint>

#include "calendar/moment.h"
#include "place/rules.h"
#include "place/zone.h"

namespace place {

inline constexpr int BeijingOffsetSeconds = 8 * 3600;

struct MomentReading {
    // Whether the typed reading exists once on the place's clock. A Skipped
    // or Repeated reading is still read, with the zone's offset before the
    // change (the earlier of the two instants); callers that face a user
    // should ask first (clockReadingOf) and refuse or let them choose.
    ClockKind kind = ClockKind::Unique;
    std::int64_t utcSecond = 0;    // the instant, as the civil second of its UTC reading
    std::int64_t localSecond = 0;  // the reading the day and hour pillars use
    int clockOffset = BeijingOffsetSeconds;  // the offset the typed reading was taken with

    calendar::ExactMoment beijing() const;  // the instant in UTC+8
    calendar::ExactMoment utc() const;
    calendar::ExactMoment local() const;
};

// The typed moment read under the rules. Under the default rules (Beijing
// time) the instant and the local reading are the typed moment itself. An
// unknown zone, or a database that cannot be read, is taken as Beijing time;
// callers that take a zone from a user check it first (zoneExists).
MomentReading readMoment(const calendar::CivilMoment& typed, const TimeRules& rules);

// Where the typed moment lies on the clock it is typed on: Unique for every
// rule that reads no zone's clock with daylight saving.
ZoneReading clockReadingOf(const calendar::CivilMoment& typed, const TimeRules& rules);

// The moment to type (to the minute) whose local reading under the rules is
// `local`: the inverse of readMoment, for a search that walks the local
// hours. Near a clock change the nearest moment that exists is given.
calendar::CivilMoment typedMomentFor(const calendar::CivilMoment& local, const TimeRules& rules);

// The moment to type (to the minute, cut) for the instant given as a UTC
// civil second: the reading of the clock the rules type moments on, which is
// what "now" is to a user. The zone's clock with or without its daylight
// saving as the rules say; else Beijing time.
calendar::CivilMoment typedMomentAt(std::int64_t utcSecond, const TimeRules& rules);

// Whether the rules read the typed moment on a zone's clock (else Beijing time).
bool readsZoneClock(const TimeRules& rules);

}  // namespace place
