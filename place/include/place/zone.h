#pragma once
// The IANA time-zone database, through Howard Hinnant's date/tz library.
// This is the only file of the program that reads it.
//
// Where the library reads the system's compiled zoneinfo (Debian and the
// other Unix builds) it finds that folder itself. A build of the library on
// its own text copy of the database (Windows, which has no zoneinfo) reads
// the folder given to setZoneDataFolder, which a program calls once at
// start-up, before any chart.

#include <cstdint>
#include <string>
#include <string_view>

namespace place {

// Names the folder of the database. Returns false when this build reads the
// system's zoneinfo and takes no folder (the call then changes nothing).
bool setZoneDataFolder(const std::string& folder);

#ifdef _WIN32
// Names the program's own copy of the database: the folder data\tzdata
// beside the running executable, wherever it was installed (the path may
// hold any characters). Returns false when Windows cannot say where the
// program is. A folder that is missing or cannot be read means no zone is
// known, as for an unknown name: nothing fails before a zone is asked for.
bool useZoneDataBesideProgram();
#endif

// Whether the database knows a zone by this name (false too when no
// database can be read).
bool zoneExists(std::string_view zone);

enum class ClockKind {
    Unique,    // the reading exists once
    Skipped,   // the clocks jumped over it (spring forward)
    Repeated,  // the clocks passed it twice (fall back)
    NoZone,    // the zone is unknown or the database cannot be read
};

// Where a clock reading lies on a zone's clock. Offsets are seconds east of
// UTC; `offset` is the clock's, `standard` the zone's standard time without
// its daylight-saving hour. A Skipped reading has the offsets before and
// after the jump as `first` and `second`, a Repeated one the earlier and
// the later of its two instants.
struct ZoneOffsets {
    int offset = 0;
    int standard = 0;
    std::string abbreviation;  // "EDT", "CST" …
};
struct ZoneReading {
    ClockKind kind = ClockKind::NoZone;
    ZoneOffsets first;
    ZoneOffsets second;  // Skipped and Repeated only
};

// `localSecond` is the reading as a civil second (calendar/civil_second.h,
// whose count is the same whatever zone it is read in).
ZoneReading readZoneClock(std::string_view zone, std::int64_t localSecond);

// The offsets of a zone at an instant given as a UTC civil second.
ZoneOffsets zoneOffsetsAt(std::string_view zone, std::int64_t utcSecond, bool* known = nullptr);

}  // namespace place
