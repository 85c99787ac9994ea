#pragma once
// The local civil time of a moment, by the system's time zone.

#include <ctime>

namespace printing {

// Fills `local` with the local time of `t` and returns true; returns false,
// with `local` zeroed, when the system cannot express it (Windows takes only
// 1970..3000).
bool localTime(std::time_t t, std::tm& local);

}  // namespace printing
