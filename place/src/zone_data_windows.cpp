// Where a Windows program finds its copy of the time-zone database: the
// folder data\tzdata beside its own executable, in the package as in the
// build folder (the build puts a copy beside each program that reads zones).

#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "place/zone.h"

namespace place {
namespace {

// The running program's file, in UTF-8; empty when Windows cannot say. The
// path may be longer than MAX_PATH and hold any characters (C:\Users\张三\…).
std::string programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return {};  // no Windows path is longer
        path.resize(path.size() * 2);
    }
    const int units = static_cast<int>(path.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), units, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace

bool useZoneDataBesideProgram() {
    const std::string program = programPath();
    const std::size_t separator = program.find_last_of("\\/");
    if (separator == std::string::npos) return false;
    // The library opens its files by narrow paths, which the programs'
    // manifest makes UTF-8 (cmake/Windows.cmake).
    return setZoneDataFolder(program.substr(0, separator) + "\\data\\tzdata");
}

}  // namespace place
