#include "sql_support.h"

namespace cases::detail {

namespace {

// SQLite's primary result codes the messages tell apart.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoError = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

}  // namespace

int sqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

Error describe(const QSqlError& error, std::string_view doing, const std::string& path) {
    const std::string what = std::string(doing) + " failed: ";
    const std::string where = "the case library " + path;
    switch (sqliteCode(error)) {
    case SqliteFull:
        return {ErrorKind::DiskFull, what + "the disk holding " + where + " is full. Nothing was changed; "
                                            "free some space and try again."};
    case SqliteReadOnly:
        return {ErrorKind::ReadOnly, what + where + " cannot be written (the file or its disk is read-only). "
                                            "Nothing was changed."};
    case SqliteCantOpen:
        return {ErrorKind::ReadOnly, what + where + " or its folder cannot be opened for writing. Nothing was changed."};
    case SqliteBusy:
    case SqliteLocked:
        return {ErrorKind::Storage, what + where + " is busy in another program. Nothing was changed; try again."};
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return {ErrorKind::Storage, what + where + " is damaged (" + utf8(error.databaseText()) +
                                        "). Nothing was changed; restart the program to set the damaged file aside."};
    case SqliteIoError:
        return {ErrorKind::Storage, what + "the disk could not be read or written (" + utf8(error.databaseText()) +
                                        "). Nothing was changed."};
    default:
        break;
    }
    std::string text = utf8(error.databaseText());
    if (text.empty()) text = utf8(error.text());
    return {ErrorKind::Storage, what + text + " (" + where + ")"};
}

QSqlQuery prepare(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw SqlFailure{query.lastError()};
    return query;
}

QSqlQuery prepare(const QSqlDatabase& db, const char* sql) { return prepare(db, QString::fromUtf8(sql)); }

void run(QSqlQuery& query) {
    if (!query.exec()) throw SqlFailure{query.lastError()};
}

void runSql(const QSqlDatabase& db, const char* sql) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromUtf8(sql))) throw SqlFailure{query.lastError()};
}

QVariant scalar(const QSqlDatabase& db, const char* sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromUtf8(sql))) throw SqlFailure{query.lastError()};
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    runSql(db_, "BEGIN IMMEDIATE");
    open_ = true;
}

Transaction::~Transaction() {
    if (!open_) return;
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));  // a failed rollback leaves nothing more to do
}

void Transaction::commit() {
    runSql(db_, "COMMIT");
    open_ = false;
}

}  // namespace cases::detail
