// Opening a library: knowing the file for one, the integrity check, setting
// a damaged file aside, the connection settings and the migrations.
#include "cases/case_library.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "files.h"
#include "library_impl.h"
#include "schema.h"

namespace cases {

using namespace detail;

namespace detail {

Database connectToLibrary(const std::string& path) {
    Database db(path, Database::Mode::ReadWrite);
    db.exec("PRAGMA foreign_keys = ON");
    // Each commit reaches the disk before it returns.
    db.exec("PRAGMA synchronous = FULL");
    return db;
}

struct Opener {
    static std::unique_ptr<CaseLibrary> make(std::unique_ptr<CaseLibrary::Impl> impl) {
        return std::unique_ptr<CaseLibrary>(new CaseLibrary(std::move(impl)));
    }
};

}  // namespace detail

namespace {

// The first bytes of every SQLite database, and where its header keeps the
// schema version and the application's mark (big-endian, 4 bytes each).
constexpr std::string_view SqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t HeaderSize = 100;
constexpr std::size_t UserVersionAt = 60;
constexpr std::size_t ApplicationIdAt = 68;

// How long opening waits for another program that is making or bringing up
// to date the same library.
constexpr auto CreationWait = std::chrono::milliseconds(Database::DefaultBusyMs);

std::int32_t headerNumber(const std::string& header, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(header[at + i]);
    return static_cast<std::int32_t>(value);
}

Error openError(ErrorKind kind, Fault fault, const std::string& path, std::string message) {
    Error e = makeError(kind, fault, std::move(message));
    e.path = path;
    return e;
}

// `why` goes to the details too, for the notice of startAfresh().
Error notALibrary(Fault fault, const std::string& path, const std::string& why) {
    Error e = openError(ErrorKind::NotALibrary, fault, path,
                        "the file " + path + " is not a qmpan case library (" + why + "); it was left untouched");
    e.detail = why;
    return e;
}

std::string setAsideNotice(const std::string& path, const Error& refusal, const std::string& aside) {
    return "The file " + path + " is not a case library this program can read (" + refusal.detail +
           "); it may be a damaged one. It was moved unchanged to " + aside +
           ", and a new, empty library was started in its place.";
}

Error newerLibrary(const std::string& path, int version) {
    Error e = openError(ErrorKind::Newer, Fault::NewerSchema, path,
                        "the case library " + path + " was written by a newer version of qmpan (schema " +
                            std::to_string(version) + "; this one knows up to " + std::to_string(SchemaVersion) +
                            "). It was left untouched.");
    e.value = std::to_string(version);
    e.limit = SchemaVersion;
    return e;
}

// What the header of an existing, non-empty file says, before SQLite
// touches it: a file that is no SQLite database, one of another program or
// one of a newer qmpan is refused here, unopened.
std::optional<Error> refusalByHeader(const std::string& path, const std::string& header) {
    if (header.size() < HeaderSize || header.compare(0, SqliteMagic.size(), SqliteMagic) != 0) {
        return notALibrary(Fault::NotSqlite, path, "it is no SQLite database, or its first page is destroyed");
    }
    const std::int32_t mark = headerNumber(header, ApplicationIdAt);
    const std::int32_t version = headerNumber(header, UserVersionAt);
    if (mark == ApplicationId && version > SchemaVersion) return newerLibrary(path, version);
    // Files of versions 1 and 2 carry no mark; every later one does.
    if (mark != ApplicationId && (mark != 0 || version > 2 || version < 0)) {
        return notALibrary(Fault::ForeignDatabase, path, "it is an SQLite database of another program");
    }
    return std::nullopt;
}

// Why a library's file is damaged (the first few problems the integrity
// check finds), or nothing when it is sound. Checked on a read-only
// connection, which never writes to the file (not even the checkpoint a
// closing connection makes), so that a damaged file is set aside exactly as
// it was found.
std::optional<std::string> damageOf(const std::string& path) {
    Database check(path, Database::Mode::ReadOnly);
    try {
        Statement integrity = check.prepare("PRAGMA integrity_check");
        std::string problems;
        int count = 0;
        while (integrity.step()) {
            const std::string line = integrity.text(0);
            if (line == "ok") break;
            if (count++ < 3) problems += (problems.empty() ? "" : "; ") + line;
        }
        if (count > 0) return "integrity check: " + problems + (count > 3 ? "; …" : "");
    } catch (const SqlFailure& f) {
        if (kindOfSqliteCode(f.code) == ErrorKind::Damaged) return f.text;
        throw;
    }
    return std::nullopt;
}

// Moves the damaged file, and its write-ahead log, to one free name beside
// it. Gives that name.
Result<std::string> setAside(const std::string& path) {
    const std::string stamp = localStamp();
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    int error = 0;
    if (!renameFile(path, aside, error)) {
        Error e = openError(ErrorKind::Storage, Fault::CannotSetAside, path,
                            "the case library " + path + " is damaged and could not be moved aside (" +
                                systemText(error) + "); it was left untouched");
        e.systemError = error;
        e.detail = systemText(error);
        return Result<std::string>::failure(std::move(e));
    }
    // A log with content goes with the file; an empty one, and the log's
    // index (which the checks above may have made), hold nothing of it.
    const std::string log = path + "-wal";
    if (pathKind(log) == PathKind::File && fileSize(log) > 0) {
        renameFile(log, aside + "-wal", error);
    } else {
        removeFile(log);
    }
    removeFile(path + "-shm");
    return {aside, {}};
}

// The library's own connection: the write-ahead log, then the schema brought
// up to date.
Database prepareLibrary(const std::string& path) {
    Database db = connectToLibrary(path);
    if (db.text("PRAGMA journal_mode = WAL") != "wal") {
        fail(openError(ErrorKind::Storage, Fault::NoWriteAheadLog, path,
                       "the library file " + path + " cannot use a write-ahead log"));
    }
    migrate(db);
    return db;
}

// One attempt at opening, into `result`; throws SqlFailure when SQLite
// refuses, which may be a busy file worth another attempt. What an attempt
// moved aside stays in `result` for the next.
void attemptOpen(const std::string& path, bool setAsideUnknown, OpenResult& result) {
    const auto refuse = [&](Error error) {
        result.library.reset();
        result.error = std::move(error);
    };

    int error = 0;
    PathKind kind = pathKind(path, &error);
    if (kind == PathKind::Folder) {
        return refuse(openError(ErrorKind::BadInput, Fault::PathIsFolder, path,
                                "the case library path " + path + " is a folder"));
    }
    if (kind == PathKind::Other) {
        return refuse(openError(ErrorKind::BadInput, Fault::NotAFile, path,
                                "the case library path " + path + " is no regular file (a device or a pipe)"));
    }
    const std::string folder = folderOf(path);
    if (pathKind(folder) != PathKind::Folder) {
        return refuse(openError(ErrorKind::BadInput, Fault::FolderMissing, path,
                                "the folder of the case library " + path + " does not exist"));
    }
    if (kind == PathKind::Unknown) {
        Error e = openError(ErrorKind::Storage, Fault::CannotRead, path,
                            "cannot read the case library " + path + ": " + systemText(error));
        e.systemError = error;
        e.detail = systemText(error);
        return refuse(std::move(e));
    }

    std::string header;
    if (kind == PathKind::File) {
        const std::optional<std::string> start = fileStart(path, HeaderSize, error);
        if (!start) {
            Error e = openError(ErrorKind::ReadOnly, Fault::CannotRead, path,
                                "cannot read the case library " + path + ": " + systemText(error));
            e.systemError = error;
            e.detail = systemText(error);
            return refuse(std::move(e));
        }
        header = *start;
    }
    std::optional<Error> refusal = header.empty() ? std::nullopt : refusalByHeader(path, header);
    if (refusal && refusal->kind == ErrorKind::NotALibrary && setAsideUnknown) {
        const Result<std::string> aside = setAside(path);
        if (!aside) return refuse(aside.error);
        result.setAsidePath = *aside;
        result.notice = setAsideNotice(path, *refusal, *aside);
        header.clear();
        refusal.reset();
        kind = PathKind::Missing;
    }
    if (refusal) return refuse(*refusal);

    // Checked before SQLite opens anything, so that a read-only disk is
    // never taken for damage. The folder must take the write-ahead log
    // beside the file.
    if ((kind == PathKind::File && !writable(path)) || !writable(folder)) {
        return refuse(openError(ErrorKind::ReadOnly, Fault::NotWritable, path,
                                "the case library " + path +
                                    " cannot be written (the file, its folder or its disk is read-only); "
                                    "it was left untouched"));
    }

    if (!header.empty()) {
        // SQLite's own account of the file. The connection only reads; the
        // last connection to close removes the log files it made.
        Recognition recognition;
        try {
            const Database probe(path, Database::Mode::ReadWrite);
            recognition = recognise(probe);
        } catch (const SqlFailure& f) {
            // A file marked as a library whose schema cannot be read is a
            // damaged library; an unmarked one cannot be told from any other
            // damaged database.
            if (kindOfSqliteCode(f.code) != ErrorKind::Damaged) throw;
            recognition.identity =
                headerNumber(header, ApplicationIdAt) == ApplicationId ? Identity::Ours : Identity::Foreign;
            if (recognition.identity == Identity::Foreign) {
                Error e = notALibrary(Fault::NotSqlite, path, "its SQLite schema cannot be read: " + f.text);
                if (!setAsideUnknown) return refuse(std::move(e));
                recognition.identity = Identity::Ours;  // damaged; set aside below
            }
        }
        if (recognition.identity == Identity::Foreign) {
            Error e = notALibrary(Fault::ForeignDatabase, path, "it is an SQLite database of another program");
            if (!setAsideUnknown) return refuse(std::move(e));
            const Result<std::string> aside = setAside(path);
            if (!aside) return refuse(aside.error);
            result.setAsidePath = *aside;
            result.notice = setAsideNotice(path, e, *aside);
        } else if (recognition.identity == Identity::Newer) {
            return refuse(newerLibrary(path, recognition.version));
        } else if (recognition.identity == Identity::Ours) {
            if (const std::optional<std::string> damage = damageOf(path)) {
                const Result<std::string> aside = setAside(path);
                if (!aside) return refuse(aside.error);
                result.setAsidePath = *aside;
                result.notice = "The case library " + path + " was damaged (" + *damage +
                                "). It was moved unchanged to " + *aside +
                                ", and a new, empty library was started in its place.";
            }
        }
    }

    // A new library's file is made here, the user's alone; its log files
    // take its permissions.
    if (!exists(path) && !createPrivateFile(path, error) && error != EEXIST) {
        Error e = openError(ErrorKind::ReadOnly, Fault::NotWritable, path,
                            "the case library " + path + " cannot be created: " + systemText(error));
        e.systemError = error;
        e.detail = systemText(error);
        return refuse(std::move(e));
    }
    auto impl = std::make_unique<CaseLibrary::Impl>();
    impl->path = path;
    impl->db = prepareLibrary(path);
    makePrivate(path);
    result.library = Opener::make(std::move(impl));
}

OpenResult openWithRetries(const std::string& path, bool setAsideUnknown) {
    if (path.empty()) {
        OpenResult result;
        result.error = makeError(ErrorKind::BadInput, Fault::NoPath, "no path given for the case library");
        return result;
    }
    // SQLite waits for a busy file by itself, but not where waiting could
    // never end: two programs making the same new library at once may find
    // each other's lock that way. Then the whole opening is tried again.
    const auto deadline = std::chrono::steady_clock::now() + CreationWait;
    std::minstd_rand random(static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    OpenResult result;
    for (;;) {
        try {
            attemptOpen(path, setAsideUnknown, result);
            return result;
        } catch (const Failure& f) {
            result.error = f.error;
            return result;
        } catch (const SqlFailure& f) {
            if (kindOfSqliteCode(f.code) == ErrorKind::Busy && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
                continue;
            }
            result.error = describe(f, "opening the case library", path);
            return result;
        }
    }
}

}  // namespace

CaseLibrary::CaseLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CaseLibrary::~CaseLibrary() = default;

const std::string& CaseLibrary::path() const { return impl_->path; }

OpenResult CaseLibrary::open(const std::string& path) { return openWithRetries(path, false); }

OpenResult CaseLibrary::startAfresh(const std::string& path) { return openWithRetries(path, true); }

std::string CaseLibrary::defaultPath() { return userDataFolder() + "/qmpan/cases.sqlite"; }

OpenResult CaseLibrary::openDefault() {
    const std::string path = defaultPath();
    int error = 0;
    createFolders(folderOf(path), error);  // a failure shows when the library is opened
    return open(path);
}

}  // namespace cases
