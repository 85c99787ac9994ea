#pragma once
// A thin layer of our own over SQLite's C interface: a database handle, a
// prepared statement and a write transaction, each closed by its destructor,
// and failures thrown as SqlFailure. Texts go in and come out as UTF-8 bytes,
// paths too (sqlite3_open_v2 takes them as they are).

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cases::detail {

// Thrown when SQLite refuses: its extended result code and its own words.
struct SqlFailure {
    int code = 0;
    std::string text;

    int primary() const { return code & 0xff; }
};

class Statement;

class Database {
public:
    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

    Database() = default;
    // Opens the file; throws SqlFailure when SQLite cannot. Extended result
    // codes are on, and a busy file is waited for up to `busyMs`.
    Database(const std::string& path, Mode mode, int busyMs = DefaultBusyMs);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static constexpr int DefaultBusyMs = 5000;

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    Statement prepare(std::string_view sql) const;
    // Runs statements that take no values and give no rows.
    void exec(const char* sql) const;
    // The first column of the first row of a statement that takes no
    // values; `fallback` when there is no row.
    std::int64_t integer(const char* sql, std::int64_t fallback = 0) const;
    std::string text(const char* sql) const;

    std::int64_t lastInsertId() const;
    int changes() const;  // rows changed by the last statement

    // Closes now; a failure to close is ignored (nothing is left to do).
    void close();

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the next placeholder (the first after a reset) to a value; the
    // text is copied.
    Statement& bind(std::string_view text);
    Statement& bind(const std::string& text) { return bind(std::string_view(text)); }
    Statement& bind(const char* text) { return bind(std::string_view(text)); }
    Statement& bind(std::int64_t value);
    Statement& bind(int value) { return bind(static_cast<std::int64_t>(value)); }
    Statement& bindNull();
    template <typename... Values>
    Statement& bindAll(const Values&... values) {
        (bind(values), ...);
        return *this;
    }

    // Runs to the next row: true when there is one, false when done.
    bool step();
    // Runs a statement that gives no rows (or whose rows do not matter).
    void run();
    // Ready to run again: the rows read so far are dropped and the values
    // unbound.
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* statement_;
    int next_ = 1;  // the placeholder bind() fills next
};

// A write transaction: BEGIN IMMEDIATE now, ROLLBACK unless committed.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    const Database& db_;
    bool open_ = false;
};

// A read transaction: the statements inside see one state of the file.
class ReadTransaction {
public:
    explicit ReadTransaction(const Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    const Database& db_;
};

}  // namespace cases::detail
