// Export to one JSON document and import from one, in one transaction.
#include <set>

#include "case_document.h"
#include "case_rows.h"
#include "case_values.h"
#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "files.h"
#include "library_impl.h"

namespace cases {

using namespace detail;

namespace {

std::vector<CaseRecord> readRecords(const Database& db, const std::vector<std::int64_t>& ids) {
    std::set<std::int64_t> wanted(ids.begin(), ids.end());
    Statement q = db.prepare(recordQuery() +
                             (ids.empty() ? " WHERE c.deleted IS NULL"
                                          : " WHERE c.deleted IS NULL AND c.id IN (SELECT value FROM json_each(?))") +
                             " ORDER BY c.created, c.id");
    if (!ids.empty()) q.bind(idList(ids));
    std::vector<CaseRecord> records;
    while (q.step()) {
        StoredRow row = readRow(q);
        if (row.fault) fail(std::move(*row.fault));
        records.push_back(std::move(row.record));
    }
    q.reset();
    if (!ids.empty() && records.size() != wanted.size()) {
        fail(makeError(ErrorKind::NotFound, Fault::CasesGone,
                       "some of the chosen cases no longer exist; nothing was exported"));
    }
    Statement tags = db.prepare("SELECT tag FROM case_tags WHERE case_id = ? ORDER BY position");
    for (CaseRecord& r : records) {
        tags.reset();
        tags.bind(r.id);
        while (tags.step()) r.tags.push_back(tags.text(0));
    }
    return records;
}

// The same moment read by other rules is another chart: the rules count too.
bool isDuplicate(const Database& db, const CaseDraft& d) {
    Statement q = db.prepare(
        "SELECT 1 FROM cases WHERE moment = ? AND method = ? AND title = ? AND coalesce(time_rules, '') = ? "
        "AND deleted IS NULL");
    q.bindAll(momentText(d.moment), methodName(d.method), d.title, storedRulesText(d.rules));
    return q.step();
}

void ensureCategory(const Database& db, const std::string& name) {
    if (name.empty()) return;
    Statement q = db.prepare(
        "INSERT OR IGNORE INTO categories(name, position) "
        "VALUES (?, (SELECT coalesce(max(position), -1) + 1 FROM categories))");
    q.bind(name);
    q.run();
}

}  // namespace

Result<std::string> CaseLibrary::exportJson(const std::vector<std::int64_t>& ids) const {
    return impl_->guarded<std::string>("exporting the cases", [&] {
        std::vector<CaseRecord> records;
        {
            const ReadTransaction read(impl_->db);
            records = readRecords(impl_->db, ids);
        }
        return writeDocument(records, nowMilliseconds());
    });
}

Status CaseLibrary::exportToFile(const std::string& path, const std::vector<std::int64_t>& ids) const {
    const Result<std::string> document = exportJson(ids);
    if (!document) return Status::failure(document.error);
    return writeFileReplacing(path, *document);
}

Result<ImportReport> CaseLibrary::importJson(const std::string& text, const ImportProgress& progress) {
    return Impl::guardedOn<ImportReport>(impl_->path, "importing the cases", [&] {
        const std::size_t total = checkDocument(text);
        // A connection of the import's own, so that the library's stays free
        // for whoever uses it meanwhile.
        const Database db = connectToLibrary(impl_->path);
        Transaction transaction(db);
        ImportReport report;
        const std::int64_t now = nowMilliseconds();
        readDocument(text, [&](DocumentCase&& c, std::size_t number) {
            if (isDuplicate(db, c.draft)) {
                report.skippedTitles.push_back(c.draft.title);
            } else {
                if (c.chartJson.empty()) {
                    c.chartJson = chartJsonOf(
                        chart::computeChart({c.draft.moment, c.draft.method, c.draft.calendarMode, c.draft.rules}));
                }
                ensureCategory(db, c.draft.category);
                const std::int64_t created = c.created ? c.created : now;
                report.addedIds.push_back(
                    insertCase(db, c.draft, c.chartJson, created, c.modified ? c.modified : created));
            }
            if (progress) progress(number, total);
        });
        transaction.commit();
        return report;
    });
}

Result<ImportReport> CaseLibrary::importFile(const std::string& path, const ImportProgress& progress) {
    Result<std::string> text = readFile(path, MaxImportBytes);
    Result<ImportReport> report =
        text ? importJson(*text, progress) : Result<ImportReport>::failure(std::move(text.error));
    if (!report && report.error.kind == ErrorKind::BadInput) {
        if (report.error.path.empty()) {
            report.error.path = path;
            report.error.message = path + ": " + report.error.message;
        }
    }
    return report;
}

}  // namespace cases
