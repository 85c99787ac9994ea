// Export to one JSON document and import from one, in one transaction.
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>

#include <set>

#include "case_document.h"
#include "case_rows.h"
#include "case_values.h"
#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "library_impl.h"

namespace cases {

using namespace detail;

namespace {

std::vector<CaseRecord> readRecords(const QSqlDatabase& db, const std::vector<std::int64_t>& ids) {
    std::set<std::int64_t> wanted(ids.begin(), ids.end());
    QSqlQuery q = prepare(db, std::string(RecordSelect)
                                  .append(ids.empty() ? " WHERE c.deleted IS NULL"
                                                      : " WHERE c.deleted IS NULL AND c.id IN (SELECT value FROM json_each(?))")
                                  .append(" ORDER BY c.created, c.id")
                                  .c_str());
    if (!ids.empty()) q.addBindValue(qs(idList(ids)));
    run(q);
    std::vector<CaseRecord> records;
    while (q.next()) records.push_back(recordFrom(q));
    q.finish();
    if (!ids.empty() && records.size() != wanted.size()) {
        fail(ErrorKind::NotFound, "some of the chosen cases no longer exist; nothing was exported");
    }
    QSqlQuery tags = prepare(db, "SELECT tag FROM case_tags WHERE case_id = ? ORDER BY position");
    for (CaseRecord& r : records) {
        tags.addBindValue(static_cast<qint64>(r.id));
        run(tags);
        while (tags.next()) r.tags.push_back(utf8(tags.value(0)));
    }
    return records;
}

bool isDuplicate(const QSqlDatabase& db, const CaseDraft& d) {
    QSqlQuery q = prepare(db, "SELECT 1 FROM cases WHERE moment = ? AND method = ? AND title = ? AND deleted IS NULL");
    q.addBindValue(qs(momentText(d.moment)));
    q.addBindValue(qs(methodName(d.method)));
    q.addBindValue(qs(d.title));
    run(q);
    return q.next();
}

void ensureCategory(const QSqlDatabase& db, const std::string& name) {
    if (name.empty()) return;
    QSqlQuery q = prepare(db, "INSERT OR IGNORE INTO categories(name, position) "
                              "VALUES (?, (SELECT coalesce(max(position), -1) + 1 FROM categories))");
    q.addBindValue(qs(name));
    run(q);
}

}  // namespace

Result<std::string> CaseLibrary::exportJson(const std::vector<std::int64_t>& ids) const {
    return impl_->guarded<std::string>("exporting the cases", [&] {
        runSql(impl_->db(), "BEGIN");
        struct EndRead {
            const QSqlDatabase& db;
            ~EndRead() { QSqlQuery(db).exec(QStringLiteral("COMMIT")); }
        } endRead{impl_->db()};
        return writeDocument(readRecords(impl_->db(), ids), nowMilliseconds());
    });
}

Status CaseLibrary::exportToFile(const std::string& path, const std::vector<std::int64_t>& ids) const {
    const Result<std::string> document = exportJson(ids);
    if (!document) return Status::failure(document.error);
    QSaveFile file(qs(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure(ErrorKind::BadInput, "cannot write " + path + ": " + utf8(file.errorString()));
    }
    const auto size = static_cast<qint64>(document->size());
    if (file.write(document->data(), size) != size || !file.commit()) {
        return Status::failure(ErrorKind::Storage, "writing " + path + " failed: " + utf8(file.errorString()) +
                                                       "; the file was left as it was");
    }
    return done();
}

Result<ImportReport> CaseLibrary::importJson(const std::string& text) {
    const Result<std::vector<DocumentCase>> read =
        impl_->guarded<std::vector<DocumentCase>>("reading the import file", [&] {
            std::vector<DocumentCase> cases = readDocument(text);
            for (DocumentCase& c : cases) {
                if (c.chartJson.empty()) {
                    c.chartJson = chartJsonOf(chart::computeChart({c.draft.moment, c.draft.method, c.draft.calendarMode}));
                }
            }
            return cases;
        });
    if (!read) return Result<ImportReport>::failure(read.error);
    return impl_->write<ImportReport>("importing the cases", [&] {
        const QSqlDatabase& db = impl_->db();
        ImportReport report;
        const std::int64_t now = nowMilliseconds();
        for (const DocumentCase& c : *read) {
            if (isDuplicate(db, c.draft)) {
                report.skippedTitles.push_back(c.draft.title);
                continue;
            }
            ensureCategory(db, c.draft.category);
            const std::int64_t created = c.created ? c.created : now;
            report.addedIds.push_back(insertCase(db, c.draft, c.chartJson, created, c.modified ? c.modified : created));
        }
        return report;
    });
}

Result<ImportReport> CaseLibrary::importFile(const std::string& path) {
    QFile file(qs(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return Result<ImportReport>::failure(ErrorKind::BadInput, "cannot read " + path + ": " + utf8(file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Result<ImportReport>::failure(ErrorKind::BadInput, "cannot read " + path + ": " + utf8(file.errorString()));
    }
    Result<ImportReport> report = importJson(bytes.toStdString());
    if (!report && report.error.kind == ErrorKind::BadInput) report.error.message = path + ": " + report.error.message;
    return report;
}

}  // namespace cases
