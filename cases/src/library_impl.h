#pragma once
// What a CaseLibrary holds, shared by the files that implement its parts.

#include <string>
#include <string_view>

#include "cases/case_library.h"
#include "errors.h"
#include "sqlite_db.h"

namespace cases {

namespace detail {

// A connection to a library that is known to be one and up to date: the
// foreign keys on, each commit written through to the disk.
Database connectToLibrary(const std::string& path);

}  // namespace detail

struct CaseLibrary::Impl {
    std::string path;
    detail::Database db;

    // Runs `body`, turning what it throws into the error of `doing`.
    template <typename T, typename F>
    Result<T> guarded(std::string_view doing, F&& body) const {
        return guardedOn<T>(path, doing, std::forward<F>(body));
    }

    template <typename T, typename F>
    static Result<T> guardedOn(const std::string& path, std::string_view doing, F&& body) {
        try {
            return {body(), {}};
        } catch (const detail::Failure& f) {
            return Result<T>::failure(f.error);
        } catch (const detail::SqlFailure& f) {
            return Result<T>::failure(detail::describe(f, doing, path));
        }
    }

    // Runs `body` inside one write transaction: all of it is saved or none.
    template <typename T, typename F>
    Result<T> write(std::string_view doing, F&& body) {
        return guarded<T>(doing, [&] {
            detail::Transaction transaction(db);
            T value = body();
            transaction.commit();
            return value;
        });
    }
};

}  // namespace cases
