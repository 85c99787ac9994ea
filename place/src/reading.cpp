#include "place/reading.h"

#include <cmath>

#include "calendar/civil_second.h"
#include "place/solar_time.h"

namespace place {

calendar::ExactMoment MomentReading::beijing() const {
    return calendar::exactMomentOfCivilSecond(utcSecond + BeijingOffsetSeconds);
}
calendar::ExactMoment MomentReading::utc() const { return calendar::exactMomentOfCivilSecond(utcSecond); }
calendar::ExactMoment MomentReading::local() const { return calendar::exactMomentOfCivilSecond(localSecond); }

bool readsZoneClock(const TimeRules& rules) { return rules.basis != TimeBasis::Beijing && !rules.place.zone.empty(); }

ZoneReading clockReadingOf(const calendar::CivilMoment& typed, const TimeRules& rules) {
    if (!readsZoneClock(rules)) return {ClockKind::Unique, {BeijingOffsetSeconds, BeijingOffsetSeconds, "CST"}, {}};
    ZoneReading reading = readZoneClock(rules.place.zone, calendar::civilSecondOf(typed));
    if (reading.kind == ClockKind::NoZone || rules.daylightSaving) return reading;
    // Without daylight saving the reading is standard time: it exists once.
    reading.kind = ClockKind::Unique;
    reading.first.offset = reading.first.standard;
    reading.second = {};
    return reading;
}

MomentReading readMoment(const calendar::CivilMoment& typed, const TimeRules& rules) {
    const std::int64_t typedSecond = calendar::civilSecondOf(typed);
    MomentReading r;
    if (rules.basis == TimeBasis::Beijing) {
        r.utcSecond = typedSecond - BeijingOffsetSeconds;
        r.localSecond = typedSecond;
        return r;
    }
    int standard = BeijingOffsetSeconds;  // of the place's clock
    if (readsZoneClock(rules)) {
        const ZoneReading z = clockReadingOf(typed, rules);
        if (z.kind != ClockKind::NoZone) {
            r.kind = z.kind;
            r.clockOffset = z.first.offset;
            standard = z.first.standard;
        }
    }
    r.utcSecond = typedSecond - r.clockOffset;
    switch (rules.basis) {
        case TimeBasis::Clock:
            // The zone's standard time: a daylight-saving hour is taken off.
            // Standard offsets may change over the years; the one in force at
            // the instant counts.
            if (readsZoneClock(rules) && r.kind == ClockKind::Unique) {
                bool known = false;
                const ZoneOffsets at = zoneOffsetsAt(rules.place.zone, r.utcSecond, &known);
                if (known) standard = at.standard;
            }
            r.localSecond = r.utcSecond + standard;
            break;
        case TimeBasis::Mean: r.localSecond = r.utcSecond + meanTimeOffsetSeconds(rules.place.longitude); break;
        case TimeBasis::True: {
            const double eot = equationOfTimeSeconds(calendar::julianDayOfCivilSecond(r.utcSecond + BeijingOffsetSeconds));
            r.localSecond = r.utcSecond + meanTimeOffsetSeconds(rules.place.longitude) + std::llround(eot);
            break;
        }
        case TimeBasis::Beijing: break;
    }
    return r;
}

calendar::CivilMoment typedMomentFor(const calendar::CivilMoment& local, const TimeRules& rules) {
    const std::int64_t target = calendar::civilSecondOf(local);
    std::int64_t typed = target;
    // The offset between the two readings changes by seconds a day (the
    // equation of time) or by an hour at a clock change: a few steps settle it.
    for (int step = 0; step < 4; ++step) {
        const MomentReading r = readMoment(calendar::exactMomentOfCivilSecond(typed).minuteOf(), rules);
        const std::int64_t miss = r.localSecond - target;
        if (miss > -60 && miss < 60) break;
        typed -= miss;
    }
    // To the nearest minute.
    const std::int64_t rounded = (typed >= 0 ? typed + 30 : typed - 29) / 60 * 60;
    return calendar::exactMomentOfCivilSecond(rounded).minuteOf();
}

calendar::CivilMoment typedMomentAt(std::int64_t utcSecond, const TimeRules& rules) {
    int offset = BeijingOffsetSeconds;
    if (readsZoneClock(rules)) {
        bool known = false;
        const ZoneOffsets at = zoneOffsetsAt(rules.place.zone, utcSecond, &known);
        if (known) offset = rules.daylightSaving ? at.offset : at.standard;
    }
    return calendar::exactMomentOfCivilSecond(utcSecond + offset).minuteOf();
}

}  // namespace place
