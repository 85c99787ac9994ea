#include "errors.h"

#include <sqlite3.h>

#include <cstring>

namespace cases::detail {

Error fieldError(Fault fault, std::string_view field, std::string_view value, std::string message) {
    Error e = makeError(ErrorKind::BadInput, fault, std::move(message));
    e.field = field;
    e.value = value;
    return e;
}

ErrorKind kindOfSqliteCode(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: return ErrorKind::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN: return ErrorKind::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return ErrorKind::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return ErrorKind::Damaged;
        default: return ErrorKind::Storage;
    }
}

Error describe(const SqlFailure& failure, std::string_view doing, const std::string& path) {
    const std::string what = std::string(doing) + " failed: ";
    const std::string where = "the case library " + path;
    std::string message;
    switch (failure.primary()) {
        case SQLITE_FULL:
            message =
                what + "the disk holding " + where + " is full. Nothing was changed; free some space and try again.";
            break;
        case SQLITE_READONLY:
            message = what + where + " cannot be written (the file or its disk is read-only). Nothing was changed.";
            break;
        case SQLITE_CANTOPEN:
            message = what + where + " or its folder cannot be opened for writing. Nothing was changed.";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            message = what + where + " is busy in another program. Nothing was changed; try again.";
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            message = what + where + " is damaged (" + failure.text +
                      "). Nothing was changed; restart the program to set the damaged file aside.";
            break;
        case SQLITE_IOERR:
            message = what + "the disk could not be read or written (" + failure.text + "). Nothing was changed.";
            break;
        default: message = what + failure.text + " (" + where + ")"; break;
    }
    Error e = makeError(kindOfSqliteCode(failure.code), Fault::Database, std::move(message));
    e.path = path;
    e.sqliteCode = failure.code;
    e.detail = failure.text;
    return e;
}

std::string systemText(int code) {
#ifdef _WIN32
    return std::strerror(code);
#else
    char buffer[256] = {};
    const auto text = [&](auto result) -> std::string {
        if constexpr (std::is_same_v<decltype(result), char*>) {
            return result;  // GNU strerror_r
        } else {
            return result == 0 ? buffer : "error " + std::to_string(code);  // POSIX strerror_r
        }
    };
    return text(strerror_r(code, buffer, sizeof buffer));
#endif
}

}  // namespace cases::detail
