#pragma once
// The case library: one SQLite file of saved charts with their notes.
//
// Every change is one transaction, written through to the disk before the
// call returns, so a case whose save returned survives a crash or a kill.
// Opening checks the file's integrity; a damaged file is moved aside, never
// overwritten, and a fresh library is started in its place.
//
// The library runs on Qt SQL: a QCoreApplication (or QApplication) must
// exist while libraries are open, and one CaseLibrary is used from the thread
// that opened it. Several processes may open the same file at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cases/case_types.h"

namespace cases {

class CaseLibrary;

struct OpenResult {
    std::unique_ptr<CaseLibrary> library;  // null when the library could not be opened
    Error error;                           // why, when `library` is null
    // Set when the file at the path was damaged: a sentence for the user that
    // says so and where the old file was moved (`setAsidePath`).
    std::string notice;
    std::string setAsidePath;
};

class CaseLibrary {
public:
    // Opens the library at `path`, creating it (but not its folder) when
    // missing and bringing an older schema up to date.
    static OpenResult open(const std::string& path);
    // The data folder of the program qmpan + "/cases.sqlite"
    // (~/.local/share/qmpan/cases.sqlite), whatever names the calling
    // program gives its QCoreApplication.
    static std::string defaultPath();
    // Opens the library at defaultPath(), creating its folder when missing.
    static OpenResult openDefault();

    ~CaseLibrary();
    CaseLibrary(const CaseLibrary&) = delete;
    CaseLibrary& operator=(const CaseLibrary&) = delete;

    const std::string& path() const;

    // --- cases -------------------------------------------------------------
    // Saves a new case with the chart of its moment, method and calendar mode
    // as computed now; gives its id.
    Result<std::int64_t> addCase(const CaseDraft& draft);
    Result<CaseRecord> getCase(std::int64_t id) const;
    // Replaces a case's fields. When the moment, method or calendar mode
    // change, the stored chart is computed anew; otherwise it is kept.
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
    // The same document written to a file; the file is replaced only once the
    // whole document is written.
    Status exportToFile(const std::string& path, const std::vector<std::int64_t>& ids = {}) const;
    // Adds the cases of such a document in one transaction, skipping those with
    // the moment, method and title of a case already there. A document with any
    // fault is refused whole, with a message naming the fault.
    Result<ImportReport> importJson(const std::string& document);
    Result<ImportReport> importFile(const std::string& path);

    struct Impl;

private:
    explicit CaseLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cases
