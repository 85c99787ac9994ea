// Saving, reading, editing and deleting cases; the category list.
#include <QSqlQuery>

#include <algorithm>
#include <set>

#include "case_rows.h"
#include "case_values.h"
#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "library_impl.h"

namespace cases {

using namespace detail;

namespace {

std::string chartOf(const CaseDraft& d) { return chartJsonOf(chart::computeChart({d.moment, d.method, d.calendarMode})); }

// Distinct ids; an empty list is refused.
std::vector<std::int64_t> distinctIds(const std::vector<std::int64_t>& ids) {
    std::set<std::int64_t> unique(ids.begin(), ids.end());
    if (unique.empty()) fail(ErrorKind::BadInput, "no case was chosen");
    return {unique.begin(), unique.end()};
}

// Marks (or unmarks) the cases as deleted; all of them must be in the state
// the change starts from.
void markDeleted(const QSqlDatabase& db, const std::vector<std::int64_t>& ids, bool deleted) {
    QSqlQuery q = prepare(db, deleted ? "UPDATE cases SET deleted = ? WHERE deleted IS NULL "
                                        "AND id IN (SELECT value FROM json_each(?))"
                                      : "UPDATE cases SET deleted = NULL WHERE deleted IS NOT NULL "
                                        "AND id IN (SELECT value FROM json_each(?))");
    if (deleted) q.addBindValue(static_cast<qint64>(nowMilliseconds()));
    q.addBindValue(qs(idList(ids)));
    run(q);
    if (q.numRowsAffected() != static_cast<int>(ids.size())) {
        fail(ErrorKind::NotFound, deleted ? "some of the chosen cases no longer exist; nothing was deleted"
                                          : "some of the deleted cases are already gone for good; nothing was restored");
    }
}

std::string categoryName(const std::string& name) {
    const std::string n = trimmed(name);
    if (n.empty()) fail(ErrorKind::BadInput, "a category needs a name");
    if (std::any_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        fail(ErrorKind::BadInput, "a category name must be one line");
    }
    return n;
}

bool categoryExists(const QSqlDatabase& db, const std::string& name) {
    QSqlQuery q = prepare(db, "SELECT 1 FROM categories WHERE name = ?");
    q.addBindValue(qs(name));
    run(q);
    return q.next();
}

}  // namespace

Result<std::int64_t> CaseLibrary::addCase(const CaseDraft& draft) {
    const Result<std::pair<CaseDraft, std::string>> ready =
        impl_->guarded<std::pair<CaseDraft, std::string>>("saving the case", [&] {
            CaseDraft d = normalised(draft);
            std::string json = chartOf(d);
            return std::pair{std::move(d), std::move(json)};
        });
    if (!ready) return Result<std::int64_t>::failure(ready.error);
    return impl_->write<std::int64_t>("saving the case", [&] {
        const auto& [d, json] = *ready;
        requireCategory(impl_->db(), d.category);
        const std::int64_t now = nowMilliseconds();
        return insertCase(impl_->db(), d, json, now, now);
    });
}

Result<CaseRecord> CaseLibrary::getCase(std::int64_t id) const {
    return impl_->guarded<CaseRecord>("reading the case", [&] {
        QSqlQuery q = prepare(impl_->db(), std::string(RecordSelect).append(" WHERE c.id = ? AND c.deleted IS NULL").c_str());
        q.addBindValue(static_cast<qint64>(id));
        run(q);
        if (!q.next()) fail(ErrorKind::NotFound, "there is no case " + std::to_string(id));
        CaseRecord r = recordFrom(q);
        r.tags = tagsOf(impl_->db(), id);
        return r;
    });
}

Status CaseLibrary::updateCase(std::int64_t id, const CaseDraft& draft) {
    const Result<CaseDraft> ready = impl_->guarded<CaseDraft>("saving the case", [&] { return normalised(draft); });
    if (!ready) return Status::failure(ready.error);
    const CaseDraft& d = *ready;
    return impl_->write<Done>("saving the case", [&] {
        const QSqlDatabase& db = impl_->db();
        // The stored chart stays when the moment, method and calendar are
        // those it was made for; they are read inside this write, so that a
        // change made meanwhile by another program is seen.
        QSqlQuery old = prepare(db, "SELECT moment, method, calendar_mode FROM cases WHERE id = ? AND deleted IS NULL");
        old.addBindValue(static_cast<qint64>(id));
        run(old);
        const bool sameChart = old.next() && utf8(old.value(0)) == momentText(d.moment) &&
                               utf8(old.value(1)) == methodName(d.method) &&
                               utf8(old.value(2)) == calendar::calendarModeName(d.calendarMode);
        old.finish();
        const std::string json = sameChart ? std::string() : chartOf(d);
        requireCategory(db, d.category);
        QSqlQuery q = prepare(db, "UPDATE cases SET moment = ?, method = ?, calendar_mode = ?, title = ?, "
                                  "category = nullif(?, ''), question = ?, reading = ?, outcome = ?, "
                                  "outcome_date = nullif(?, ''), modified = ? WHERE id = ? AND deleted IS NULL");
        bindDraftFields(q, d);
        q.addBindValue(static_cast<qint64>(nowMilliseconds()));
        q.addBindValue(static_cast<qint64>(id));
        run(q);
        if (q.numRowsAffected() != 1) fail(ErrorKind::NotFound, "there is no case " + std::to_string(id));
        if (!json.empty()) {
            QSqlQuery chart = prepare(db, "UPDATE case_charts SET chart_json = ? WHERE case_id = ?");
            chart.addBindValue(qs(json));
            chart.addBindValue(static_cast<qint64>(id));
            run(chart);
        }
        writeTags(db, id, d.tags);
        return Done{};
    });
}

Status CaseLibrary::deleteCases(const std::vector<std::int64_t>& ids) {
    return impl_->write<Done>("deleting the cases", [&] {
        markDeleted(impl_->db(), distinctIds(ids), true);
        return Done{};
    });
}

Status CaseLibrary::undoDelete(const std::vector<std::int64_t>& ids) {
    return impl_->write<Done>("restoring the cases", [&] {
        markDeleted(impl_->db(), distinctIds(ids), false);
        return Done{};
    });
}

Status CaseLibrary::commitDeletes() {
    return impl_->write<Done>("removing the deleted cases", [&] {
        runSql(impl_->db(), "DELETE FROM cases WHERE deleted IS NOT NULL");
        return Done{};
    });
}

Result<std::vector<std::string>> CaseLibrary::categories() const {
    return impl_->guarded<std::vector<std::string>>("reading the categories", [&] {
        QSqlQuery q = prepare(impl_->db(), "SELECT name FROM categories ORDER BY position, name");
        run(q);
        std::vector<std::string> names;
        while (q.next()) names.push_back(utf8(q.value(0)));
        return names;
    });
}

Status CaseLibrary::addCategory(const std::string& name) {
    return impl_->write<Done>("adding the category", [&] {
        const std::string n = categoryName(name);
        if (categoryExists(impl_->db(), n)) fail(ErrorKind::BadInput, "the category \"" + n + "\" exists already");
        QSqlQuery q = prepare(impl_->db(), "INSERT INTO categories(name, position) "
                                           "VALUES (?, (SELECT coalesce(max(position), -1) + 1 FROM categories))");
        q.addBindValue(qs(n));
        run(q);
        return Done{};
    });
}

Status CaseLibrary::renameCategory(const std::string& from, const std::string& to) {
    return impl_->write<Done>("renaming the category", [&] {
        const std::string n = categoryName(to);
        if (!categoryExists(impl_->db(), from)) fail(ErrorKind::NotFound, "there is no category \"" + from + "\"");
        if (n == from) return Done{};
        if (categoryExists(impl_->db(), n)) fail(ErrorKind::BadInput, "the category \"" + n + "\" exists already");
        QSqlQuery q = prepare(impl_->db(), "UPDATE categories SET name = ? WHERE name = ?");
        q.addBindValue(qs(n));
        q.addBindValue(qs(from));
        run(q);
        return Done{};
    });
}

Status CaseLibrary::removeCategory(const std::string& name) {
    return impl_->write<Done>("removing the category", [&] {
        QSqlQuery q = prepare(impl_->db(), "DELETE FROM categories WHERE name = ?");
        q.addBindValue(qs(name));
        run(q);
        if (q.numRowsAffected() != 1) fail(ErrorKind::NotFound, "there is no category \"" + name + "\"");
        return Done{};
    });
}

Result<std::vector<std::string>> CaseLibrary::tags() const {
    return impl_->guarded<std::vector<std::string>>("reading the tags", [&] {
        QSqlQuery q = prepare(impl_->db(), "SELECT DISTINCT t.tag FROM case_tags t JOIN cases c ON c.id = t.case_id "
                                           "WHERE c.deleted IS NULL ORDER BY t.tag");
        run(q);
        std::vector<std::string> tags;
        while (q.next()) tags.push_back(utf8(q.value(0)));
        return tags;
    });
}

}  // namespace cases
