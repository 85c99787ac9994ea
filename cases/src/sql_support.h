#pragma once
// Small helpers over Qt SQL for the library's own files: queries that throw
// on failure, a write transaction, and the translation of SQLite's failures
// into messages a person can act on.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <string>
#include <string_view>

#include "cases/case_types.h"

namespace cases::detail {

// Thrown inside the library when an operation must stop; caught at the
// public functions and returned as their error.
struct Failure {
    Error error;
};

// Thrown when SQLite refuses a statement.
struct SqlFailure {
    QSqlError error;
};

[[noreturn]] inline void fail(ErrorKind kind, std::string message) { throw Failure{{kind, std::move(message)}}; }

// SQLite's primary result code of a failure (the extended code's low byte).
int sqliteCode(const QSqlError& error);

// The failure of `doing` ("saving the case") on the library at `path`.
Error describe(const QSqlError& error, std::string_view doing, const std::string& path);

// A prepared statement; throws SqlFailure when SQLite cannot prepare it.
QSqlQuery prepare(const QSqlDatabase& db, const char* sql);
QSqlQuery prepare(const QSqlDatabase& db, const QString& sql);
// Executes a prepared statement with the values bound so far.
void run(QSqlQuery& query);
// Executes one statement that takes no values.
void runSql(const QSqlDatabase& db, const char* sql);
// The first column of the first row of a statement that takes no values.
QVariant scalar(const QSqlDatabase& db, const char* sql);

// A write transaction: BEGIN IMMEDIATE now, ROLLBACK unless committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string utf8(const QString& text) { return text.toStdString(); }
inline std::string utf8(const QVariant& value) { return value.toString().toStdString(); }

}  // namespace cases::detail
