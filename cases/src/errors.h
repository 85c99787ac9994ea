#pragma once
// Building the library's errors: a failure thrown inside the library and
// returned by the public functions, and the accounts of SQLite's and the
// system's failures.

#include <string>
#include <string_view>

#include "cases/case_error.h"
#include "sqlite_db.h"

namespace cases::detail {

// Thrown inside the library when an operation must stop; caught at the
// public functions and returned as their error.
struct Failure {
    Error error;
};

[[noreturn]] inline void fail(Error error) { throw Failure{std::move(error)}; }

inline Error makeError(ErrorKind kind, Fault fault, std::string message) {
    Error e;
    e.kind = kind;
    e.fault = fault;
    e.message = std::move(message);
    return e;
}

// A fault of one field of a case (BadInput).
Error fieldError(Fault fault, std::string_view field, std::string_view value, std::string message);

// The failure of `doing` ("saving the case") on the library at `path`.
Error describe(const SqlFailure& failure, std::string_view doing, const std::string& path);

// The kind of a failure whose SQLite result code is `code`.
ErrorKind kindOfSqliteCode(int code);

// The system's words for an errno value.
std::string systemText(int code);

}  // namespace cases::detail
