#include "sqlite_db.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace cases::detail {

namespace {

[[noreturn]] void failOn(sqlite3* db, int code) {
    throw SqlFailure{db ? sqlite3_extended_errcode(db) : code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

int openFlags(Database::Mode mode) {
    switch (mode) {
        case Database::Mode::ReadOnly: return SQLITE_OPEN_READONLY;
        case Database::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
        case Database::Mode::ReadWriteCreate: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

}  // namespace

Database::Database(const std::string& path, Mode mode, int busyMs) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, openFlags(mode) | SQLITE_OPEN_EXRESCODE, nullptr);
    if (code != SQLITE_OK) {
        SqlFailure failure{db ? sqlite3_extended_errcode(db) : code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        sqlite3_close_v2(db);
        throw failure;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busyMs);
}

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Statement Database::prepare(std::string_view sql) const {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) failOn(db_, code);
    return Statement(db_, statement);
}

void Database::exec(const char* sql) const {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) failOn(db_, code);
}

std::int64_t Database::integer(const char* sql, std::int64_t fallback) const {
    Statement statement = prepare(sql);
    return statement.step() ? statement.integer(0) : fallback;
}

std::string Database::text(const char* sql) const {
    Statement statement = prepare(sql);
    return statement.step() ? statement.text(0) : std::string();
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)), next_(other.next_) {}

void Statement::fail() const { failOn(db_, sqlite3_errcode(db_)); }

Statement& Statement::bind(std::string_view text) {
    // SQLite takes a length of int; a longer text is refused as too big.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw SqlFailure{SQLITE_TOOBIG, sqlite3_errstr(SQLITE_TOOBIG)};
    if (sqlite3_bind_text(statement_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail();
    }
    return *this;
}

Statement& Statement::bind(std::int64_t value) {
    if (sqlite3_bind_int64(statement_, next_++, value) != SQLITE_OK) fail();
    return *this;
}

Statement& Statement::bindNull() {
    if (sqlite3_bind_null(statement_, next_++) != SQLITE_OK) fail();
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The statement's own code: sqlite3_reset would give it too, and leaves
    // the statement ready for another try.
    SqlFailure failure{sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
    sqlite3_reset(statement_);
    throw failure;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    next_ = 1;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

Transaction::Transaction(const Database& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
    open_ = true;
}

Transaction::~Transaction() {
    // A failed rollback leaves nothing more to do: SQLite rolls back what it
    // cannot keep on its own.
    if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

ReadTransaction::ReadTransaction(const Database& db) : db_(db) { db_.exec("BEGIN"); }

ReadTransaction::~ReadTransaction() { sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr); }

}  // namespace cases::detail
