#pragma once
// Times as the export file writes them: ISO 8601, UTC, with milliseconds.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cases::detail {

// Reads an ISO 8601 date and time: "YYYY-MM-DD", then optionally "T" (or a
// blank) and "HH:MM", ":SS" and a fraction of a second, then "Z" or an offset
// ("+08:00", "+0800", "+08"). Without a zone the time is local, as the
// system's rules have it. Milliseconds since 1970-01-01 UTC; nullopt for
// anything else.
std::optional<std::int64_t> parseIsoTime(std::string_view text);

}  // namespace cases::detail
