// Opening a library: the integrity check, setting a damaged file aside, the
// connection settings and the migrations.
#include "cases/case_library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

#include <unistd.h>

#include <atomic>

#include "library_impl.h"
#include "schema.h"

namespace cases {

using namespace detail;

namespace detail {

namespace {

std::atomic<int> connectionCount{0};

}  // namespace

Connection::Connection(const std::string& path, bool readOnly)
    : name_(QStringLiteral("qmpan-cases-%1").arg(connectionCount.fetch_add(1))) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(qs(path));
    db_.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                   : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

Connection::~Connection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open() {
    if (!db_.isValid()) {
        fail(ErrorKind::Storage, "Qt's SQLite driver is missing (the package libqt6sql6-sqlite provides it)");
    }
    if (!db_.open()) throw SqlFailure{db_.lastError()};
}

}  // namespace detail

namespace {

constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

struct Inspection {
    std::string damage;  // why the file is damaged; empty when it is sound
};

// Checks an existing file on a read-only connection, which never writes to
// it (not even the checkpoint a closing connection makes), so that a damaged
// file is moved aside exactly as it was found.
Inspection inspect(const std::string& path) {
    Connection check(path, true);
    check.open();
    QSqlQuery integrity(check.db());
    integrity.setForwardOnly(true);
    if (!integrity.exec(QStringLiteral("PRAGMA integrity_check"))) {
        const int code = sqliteCode(integrity.lastError());
        if (code == SqliteCorrupt || code == SqliteNotADatabase) return {utf8(integrity.lastError().databaseText())};
        throw SqlFailure{integrity.lastError()};
    }
    std::string problems;
    int count = 0;
    while (integrity.next()) {
        const std::string line = utf8(integrity.value(0));
        if (line == "ok") break;
        if (count++ < 3) problems += (problems.empty() ? "" : "; ") + line;
    }
    if (count > 0) return {"integrity check: " + problems + (count > 3 ? "; …" : "")};
    integrity.finish();

    const int version = schemaVersion(check.db());
    if (version > SchemaVersion) {
        fail(ErrorKind::Storage, "the case library " + path + " was written by a newer version of qmpan (schema " +
                                     std::to_string(version) + "; this one knows up to " +
                                     std::to_string(SchemaVersion) + "). It was left untouched.");
    }
    return {};
}

// Moves the damaged file, and its write-ahead log and index, to one free
// name beside it. Gives that name.
Result<std::string> setAside(const std::string& path) {
    const QString original = qs(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = original + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n) {
        aside = original + QStringLiteral(".damaged-") + stamp + QStringLiteral("-%1").arg(n);
    }
    QFile file(original);
    if (!file.rename(aside)) {
        return Result<std::string>::failure(ErrorKind::Storage,
                                            "the case library " + path + " is damaged and could not be moved aside (" +
                                                utf8(file.errorString()) + "); it was left untouched");
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString from = original + QLatin1String(suffix);
        if (QFileInfo::exists(from)) QFile::rename(from, aside + QLatin1String(suffix));
    }
    return {utf8(aside), {}};
}

// Connection settings, then the schema brought up to date.
void prepareLibrary(const QSqlDatabase& db) {
    runSql(db, "PRAGMA foreign_keys = ON");
    if (utf8(scalar(db, "PRAGMA journal_mode = WAL")) != "wal") {
        fail(ErrorKind::Storage, "the library file cannot use a write-ahead log");
    }
    // Each commit reaches the disk before it returns.
    runSql(db, "PRAGMA synchronous = FULL");
    migrate(db);
}

}  // namespace

CaseLibrary::CaseLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CaseLibrary::~CaseLibrary() = default;

const std::string& CaseLibrary::path() const { return impl_->path; }

OpenResult CaseLibrary::open(const std::string& path) {
    OpenResult result;
    const auto refuse = [&](ErrorKind kind, std::string message) {
        result.library.reset();
        result.error = {kind, std::move(message)};
        return std::move(result);
    };
    if (!QCoreApplication::instance()) {
        return refuse(ErrorKind::Storage, "the case library needs a QCoreApplication to load Qt's SQLite driver");
    }
    if (path.empty()) return refuse(ErrorKind::BadInput, "no path given for the case library");
    const QFileInfo info(qs(path));
    if (info.isDir()) return refuse(ErrorKind::BadInput, "the case library path " + path + " is a folder");
    if (!info.absoluteDir().exists()) {
        return refuse(ErrorKind::BadInput, "the folder of the case library " + path + " does not exist");
    }

    // Checked first, so that a read-only disk is never taken for damage. The
    // folder must take the write-ahead log beside the file.
    const std::string folder = utf8(info.absolutePath());
    if ((info.exists() && ::access(path.c_str(), W_OK) != 0) || ::access(folder.c_str(), W_OK) != 0) {
        return refuse(ErrorKind::ReadOnly, "the case library " + path +
                                               " cannot be written (the file, its folder or its disk is read-only); "
                                               "it was left untouched");
    }

    try {
        if (info.exists() && info.size() > 0) {
            const Inspection inspection = inspect(path);
            if (!inspection.damage.empty()) {
                const Result<std::string> aside = setAside(path);
                if (!aside) return refuse(aside.error.kind, aside.error.message);
                result.setAsidePath = *aside;
                result.notice = "The case library " + path + " was damaged (" + inspection.damage +
                                "). It was moved unchanged to " + *aside +
                                ", and a new, empty library was started in its place.";
            }
        }
        auto impl = std::make_unique<Impl>(path);
        impl->connection.open();
        prepareLibrary(impl->db());
        result.library.reset(new CaseLibrary(std::move(impl)));
        return result;
    } catch (const Failure& f) {
        return refuse(f.error.kind, f.error.message);
    } catch (const SqlFailure& f) {
        const Error e = describe(f.error, "opening the case library", path);
        return refuse(e.kind, e.message);
    }
}

// qmpan's data folder, named after the program alone: qmpan names its
// organisation as well, qmchart does not, and both must find the same file.
std::string CaseLibrary::defaultPath() {
    return utf8(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/qmpan/cases.sqlite";
}

OpenResult CaseLibrary::openDefault() {
    const std::string path = defaultPath();
    QDir().mkpath(QFileInfo(qs(path)).absolutePath());
    return open(path);
}

}  // namespace cases
