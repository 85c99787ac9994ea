// The zone functions of a build without a time-zone database (a Windows
// build made without a copy of the database): no zone is known, so a place
// is read by its longitude alone and a zone name is refused where it is
// typed. The charts of the default rules never read a zone.

#include "place/zone.h"

namespace place {

bool setZoneDataFolder(const std::string&) { return false; }

bool zoneExists(std::string_view) { return false; }

ZoneReading readZoneClock(std::string_view, std::int64_t) { return {}; }

ZoneOffsets zoneOffsetsAt(std::string_view, std::int64_t, bool* known) {
    if (known) *known = false;
    return {};
}

}  // namespace place
