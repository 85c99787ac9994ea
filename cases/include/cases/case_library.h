#pragma once
// The case library: one SQLite file of saved charts with their notes.
//
// Every change is one transaction, written through to the disk before the
// call returns, so a case whose save returned survives a crash or a kill.
//
// Opening never changes a file that is not a case library: a file that is
// no SQLite database, or one of another program, or one of a newer qmpan is
// refused and left as it was. A library is known by its mark (PRAGMA
// application_id) or, for the unmarked files of schema versions 1 and 2, by
// its tables. Opening checks a library's integrity; a damaged one is moved
// aside, never overwritten, and a fresh library is started in its place.
//
// The library runs on SQLite's own interface and needs nothing else. One
// CaseLibrary is used by one thread at a time; importJson() and importFile()
// work on a connection of their own and may run on another thread while the
// library is used. Several processes may open the same file at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cases/case_types.h"

namespace cases {

class CaseLibrary;

namespace detail {
struct Opener;
}  // namespace detail

struct OpenResult {
    std::unique_ptr<CaseLibrary> library;  // null when the library could not be opened
    Error error;                           // why, when `library` is null
    // Set when the file at the path was damaged (or, for startAfresh, no
    // library): a sentence for the user that says so and where the old file
    // was moved (`setAsidePath`).
    std::string notice;
    std::string setAsidePath;
};

class CaseLibrary {
public:
    // Opens the library at `path` (UTF-8; on Linux the bytes as given),
    // creating it (but not its folder) when missing and bringing an older
    // schema up to date. A new library file is the user's alone (0600).
    static OpenResult open(const std::string& path);
    // As open(), but a file at `path` that open() refuses as no library
    // (ErrorKind::NotALibrary) is moved aside unchanged, as a damaged library
    // is, and a new library begun: for when the user has agreed to it.
    static OpenResult startAfresh(const std::string& path);
    // qmpan's data folder + "/cases.sqlite": $XDG_DATA_HOME/qmpan, else
    // ~/.local/share/qmpan on Linux, %LOCALAPPDATA%/qmpan on Windows (where
    // Qt's GenericDataLocation put it for earlier builds).
    static std::string defaultPath();
    // Opens the library at defaultPath(), creating its folders (0700) when
    // missing.
    static OpenResult openDefault();

    ~CaseLibrary();
    CaseLibrary(const CaseLibrary&) = delete;
    CaseLibrary& operator=(const CaseLibrary&) = delete;

    const std::string& path() const;

    // --- cases -------------------------------------------------------------
    // Saves a new case with the chart of its moment, method, calendar mode
    // and rules as computed now; gives its id.
    Result<std::int64_t> addCase(const CaseDraft& draft);
    Result<CaseRecord> getCase(std::int64_t id) const;
    // Replaces a case's fields. When the moment, method, calendar mode or
    // rules change, the stored chart is computed anew; otherwise it is kept.
    Status updateCase(std::int64_t id, const CaseDraft& draft);
    // The cases matching a search, one page of them, and how many match.
    Result<CasePage> findCases(const CaseQuery& query) const;

    // --- deleting, undoably --------------------------------------------------
    // Deleted cases vanish from every search, export and get at once, but stay
    // in the file until commitDeletes(): undoDelete() brings them back.
    Status deleteCases(const std::vector<std::int64_t>& ids);
    Status undoDelete(const std::vector<std::int64_t>& ids);
    // Removes every deleted case for good (also those a previous session left).
    Status commitDeletes();

    // --- categories and tags -------------------------------------------------
    Result<std::vector<std::string>> categories() const;  // in the list's order
    Status addCategory(const std::string& name);          // at the end
    Status renameCategory(const std::string& from, const std::string& to);  // its cases follow
    Status removeCategory(const std::string& name);       // its cases keep no category
    Result<std::vector<std::string>> tags() const;         // every tag in use, sorted

    // --- export and import ----------------------------------------------------
    // One JSON document holding the cases with these ids (all live cases when
    // `ids` is empty), oldest first.
    Result<std::string> exportJson(const std::vector<std::int64_t>& ids = {}) const;
    // The same document written to a file, the user's alone (0600); an
    // existing file is replaced only once the whole document is written.
    // Only a regular file is replaced: a folder, a device or a pipe at `path`
    // is refused (Fault::NotAFile).
    Status exportToFile(const std::string& path, const std::vector<std::int64_t>& ids = {}) const;

    // The largest import file, and the deepest nesting of its JSON.
    static constexpr std::size_t MaxImportBytes = 64u * 1024 * 1024;
    static constexpr int MaxImportDepth = 64;
    // Told the cases of the document done so far and their number, after
    // each; on the importing thread.
    using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;
    // Adds the cases of such a document in one transaction, skipping those with
    // the moment, method, rules and title of a case already there. A document with any
    // fault is refused whole, with the fault named (and, where a case is at
    // fault, its place in the document and the field).
    Result<ImportReport> importJson(const std::string& document, const ImportProgress& progress = {});
    // The same from a file of at most MaxImportBytes.
    Result<ImportReport> importFile(const std::string& path, const ImportProgress& progress = {});

    struct Impl;

private:
    friend struct detail::Opener;
    explicit CaseLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cases
