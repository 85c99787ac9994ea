#include "place/zone.h"

#include <chrono>
#include <exception>

#include <date/tz.h>

#include "calendar/civil_second.h"
#include "calendar/moment.h"

#if !USE_OS_TZDB
// A build on its own copy of the database reads that copy alone: it never
// downloads one, nor looks for a newer one.
static_assert(!HAS_REMOTE_API && !AUTO_DOWNLOAD, "date/tz must be built without its download (HAS_REMOTE_API=0)");
#endif

namespace place {
namespace {

// Every reading of a zone starts here. The first lookup reads the whole
// database; when that fails (no folder, no version file: a damaged
// installation) the library throws, here and again at each later lookup,
// and the zone counts as unknown.
const date::time_zone* findZone(std::string_view zone) {
    if (zone.empty()) return nullptr;
    try {
        return date::locate_zone(zone);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The offsets of a period of a zone. Read from compiled zoneinfo, a period
// says only whether it is daylight saving (`save` is then a flag, not the
// amount), so the standard offset is that of the nearest period before it
// that is not; failing one, of the nearest after it.
ZoneOffsets offsetsOf(const date::time_zone& tz, const date::sys_info& info) {
    const auto offset = static_cast<int>(info.offset.count());
    ZoneOffsets offsets{offset, offset, info.abbrev};
    if (info.save == std::chrono::minutes{0}) return offsets;
    date::sys_info other = info;
    for (int step = 0; step < 4 && other.save != std::chrono::minutes{0}; ++step) {
        if (other.begin <= date::sys_seconds::min() + std::chrono::hours(24)) break;
        other = tz.get_info(other.begin - std::chrono::seconds(1));
    }
    for (int step = 0; step < 4 && other.save != std::chrono::minutes{0}; ++step) {
        if (other.end >= date::sys_seconds::max() - std::chrono::hours(24)) break;
        other = tz.get_info(other.end);
    }
    if (other.save == std::chrono::minutes{0}) {
        offsets.standard = static_cast<int>(other.offset.count());
    } else {
        offsets.standard = offset - static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(info.save).count());
    }
    return offsets;
}

}  // namespace

bool setZoneDataFolder([[maybe_unused]] const std::string& folder) {
#if USE_OS_TZDB
    return false;
#else
    date::set_install(folder);
    return true;
#endif
}

bool zoneExists(std::string_view zone) { return findZone(zone) != nullptr; }

ZoneReading readZoneClock(std::string_view zone, std::int64_t localSecond) {
    const date::time_zone* tz = findZone(zone);
    if (!tz) return {};
    try {
        const date::local_seconds local{std::chrono::seconds(localSecond - calendar::unixEpochCivilSecond())};
        const date::local_info info = tz->get_info(local);
        ZoneReading reading;
        reading.first = offsetsOf(*tz, info.first);
        switch (info.result) {
            case date::local_info::unique: reading.kind = ClockKind::Unique; break;
            case date::local_info::nonexistent: reading.kind = ClockKind::Skipped; break;
            default: reading.kind = ClockKind::Repeated; break;
        }
        if (reading.kind != ClockKind::Unique) reading.second = offsetsOf(*tz, info.second);
        return reading;
    } catch (const std::exception&) {
        return {};
    }
}

ZoneOffsets zoneOffsetsAt(std::string_view zone, std::int64_t utcSecond, bool* known) {
    if (known) *known = false;
    const date::time_zone* tz = findZone(zone);
    if (!tz) return {};
    try {
        const date::sys_seconds at{std::chrono::seconds(utcSecond - calendar::unixEpochCivilSecond())};
        const ZoneOffsets offsets = offsetsOf(*tz, tz->get_info(at));
        if (known) *known = true;
        return offsets;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace place
