#pragma once
// What a CaseLibrary holds, shared by the files that implement its parts.

#include <QSqlDatabase>
#include <QString>

#include <string>
#include <string_view>

#include "cases/case_library.h"
#include "sql_support.h"

namespace cases {

namespace detail {

// One named Qt SQL connection, closed and unregistered with the object.
class Connection {
public:
    Connection(const std::string& path, bool readOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QSqlDatabase& db() const { return db_; }
    // Opens the file; throws SqlFailure when SQLite cannot.
    void open();

private:
    QString name_;
    QSqlDatabase db_;
};

}  // namespace detail

struct CaseLibrary::Impl {
    std::string path;
    detail::Connection connection;

    explicit Impl(const std::string& p) : path(p), connection(p, false) {}
    const QSqlDatabase& db() const { return connection.db(); }

    // Runs `body`, turning what it throws into the error of `doing`.
    template <typename T, typename F>
    Result<T> guarded(std::string_view doing, F&& body) const {
        try {
            return {body(), {}};
        } catch (const detail::Failure& f) {
            return Result<T>::failure(f.error);
        } catch (const detail::SqlFailure& f) {
            return Result<T>::failure(detail::describe(f.error, doing, path));
        }
    }

    // Runs `body` inside one write transaction: all of it is saved or none.
    template <typename T, typename F>
    Result<T> write(std::string_view doing, F&& body) {
        return guarded<T>(doing, [&] {
            detail::Transaction transaction(db());
            T value = body();
            transaction.commit();
            return value;
        });
    }
};

}  // namespace cases
