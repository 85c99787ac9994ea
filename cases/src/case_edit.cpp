// Saving, reading, editing and deleting cases; the category list.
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

std::string chartOf(const CaseDraft& d) {
    return chartJsonOf(chart::computeChart({d.moment, d.method, d.calendarMode, d.rules}));
}

// Distinct ids; an empty list is refused.
std::vector<std::int64_t> distinctIds(const std::vector<std::int64_t>& ids) {
    std::set<std::int64_t> unique(ids.begin(), ids.end());
    if (unique.empty()) fail(makeError(ErrorKind::BadInput, Fault::NothingChosen, "no case was chosen"));
    return {unique.begin(), unique.end()};
}

// Marks (or unmarks) the cases as deleted; all of them must be in the state
// the change starts from.
void markDeleted(const Database& db, const std::vector<std::int64_t>& ids, bool deleted) {
    Statement q = db.prepare(deleted ? "UPDATE cases SET deleted = ? WHERE deleted IS NULL "
                                       "AND id IN (SELECT value FROM json_each(?))"
                                     : "UPDATE cases SET deleted = NULL WHERE deleted IS NOT NULL "
                                       "AND id IN (SELECT value FROM json_each(?))");
    if (deleted) q.bind(nowMilliseconds());
    q.bind(idList(ids));
    q.run();
    if (db.changes() != static_cast<int>(ids.size())) {
        fail(makeError(ErrorKind::NotFound, Fault::CasesGone,
                       deleted ? "some of the chosen cases no longer exist; nothing was deleted"
                               : "some of the deleted cases are already gone for good; nothing was restored"));
    }
}

std::string categoryName(const std::string& name) {
    requireUtf8("category", name);
    const std::string n = trimmed(name);
    if (n.empty()) fail(fieldError(Fault::Missing, "category", "", "a category needs a name"));
    if (std::any_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        fail(fieldError(Fault::NotOneLine, "category", n, "a category name must be one line"));
    }
    return n;
}

bool categoryExists(const Database& db, const std::string& name) {
    Statement q = db.prepare("SELECT 1 FROM categories WHERE name = ?");
    q.bind(name);
    return q.step();
}

[[noreturn]] void categoryExistsAlready(const std::string& name) {
    fail(fieldError(Fault::CategoryExists, "category", name, "the category \"" + name + "\" exists already"));
}

[[noreturn]] void noSuchCategory(const std::string& name) {
    Error e = makeError(ErrorKind::NotFound, Fault::NoSuchCategory, "there is no category \"" + name + "\"");
    e.field = "category";
    e.value = name;
    fail(std::move(e));
}

[[noreturn]] void noSuchCase(std::int64_t id) {
    Error e = makeError(ErrorKind::NotFound, Fault::NoSuchCase, "there is no case " + std::to_string(id));
    e.caseId = id;
    fail(std::move(e));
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
        requireCategory(impl_->db, d.category);
        const std::int64_t now = nowMilliseconds();
        return insertCase(impl_->db, d, json, now, now);
    });
}

Result<CaseRecord> CaseLibrary::getCase(std::int64_t id) const {
    return impl_->guarded<CaseRecord>("reading the case", [&] {
        Statement q = impl_->db.prepare(recordQuery() + " WHERE c.id = ? AND c.deleted IS NULL");
        q.bind(id);
        if (!q.step()) noSuchCase(id);
        StoredRow row = readRow(q);
        if (row.fault) fail(std::move(*row.fault));
        row.record.tags = tagsOf(impl_->db, id);
        return std::move(row.record);
    });
}

Status CaseLibrary::updateCase(std::int64_t id, const CaseDraft& draft) {
    const Result<CaseDraft> ready = impl_->guarded<CaseDraft>("saving the case", [&] { return normalised(draft); });
    if (!ready) return Status::failure(ready.error);
    const CaseDraft& d = *ready;
    return impl_->write<Done>("saving the case", [&] {
        const Database& db = impl_->db;
        // The stored chart stays when the moment, method, calendar and rules
        // are those it was made for; they are read inside this write, so
        // that a change made meanwhile by another program is seen.
        Statement old = db.prepare(
            "SELECT moment, method, calendar_mode, coalesce(time_rules, '') FROM cases WHERE id = ? AND deleted IS NULL");
        old.bind(id);
        const bool sameChart = old.step() && old.text(0) == momentText(d.moment) &&
                               old.text(1) == methodName(d.method) &&
                               old.text(2) == calendar::calendarModeName(d.calendarMode) &&
                               old.text(3) == storedRulesText(d.rules);
        old.reset();
        const std::string json = sameChart ? std::string() : chartOf(d);
        requireCategory(db, d.category);
        if (!updateCaseRow(db, id, d, nowMilliseconds())) noSuchCase(id);
        if (!json.empty()) {
            Statement chart = db.prepare("UPDATE case_charts SET chart_json = ? WHERE case_id = ?");
            chart.bindAll(json, id);
            chart.run();
        }
        writeTags(db, id, d.tags);
        return Done{};
    });
}

Status CaseLibrary::deleteCases(const std::vector<std::int64_t>& ids) {
    return impl_->write<Done>("deleting the cases", [&] {
        markDeleted(impl_->db, distinctIds(ids), true);
        return Done{};
    });
}

Status CaseLibrary::undoDelete(const std::vector<std::int64_t>& ids) {
    return impl_->write<Done>("restoring the cases", [&] {
        markDeleted(impl_->db, distinctIds(ids), false);
        return Done{};
    });
}

Status CaseLibrary::commitDeletes() {
    return impl_->write<Done>("removing the deleted cases", [&] {
        impl_->db.exec("DELETE FROM cases WHERE deleted IS NOT NULL");
        return Done{};
    });
}

Result<std::vector<std::string>> CaseLibrary::categories() const {
    return impl_->guarded<std::vector<std::string>>("reading the categories", [&] {
        Statement q = impl_->db.prepare("SELECT name FROM categories ORDER BY position, name");
        std::vector<std::string> names;
        while (q.step()) names.push_back(q.text(0));
        return names;
    });
}

Status CaseLibrary::addCategory(const std::string& name) {
    return impl_->write<Done>("adding the category", [&] {
        const std::string n = categoryName(name);
        if (categoryExists(impl_->db, n)) categoryExistsAlready(n);
        Statement q = impl_->db.prepare(
            "INSERT INTO categories(name, position) "
            "VALUES (?, (SELECT coalesce(max(position), -1) + 1 FROM categories))");
        q.bind(n);
        q.run();
        return Done{};
    });
}

Status CaseLibrary::renameCategory(const std::string& from, const std::string& to) {
    return impl_->write<Done>("renaming the category", [&] {
        const std::string n = categoryName(to);
        if (!categoryExists(impl_->db, from)) noSuchCategory(from);
        if (n == from) return Done{};
        if (categoryExists(impl_->db, n)) categoryExistsAlready(n);
        Statement q = impl_->db.prepare("UPDATE categories SET name = ? WHERE name = ?");
        q.bindAll(n, from);
        q.run();
        return Done{};
    });
}

Status CaseLibrary::removeCategory(const std::string& name) {
    return impl_->write<Done>("removing the category", [&] {
        Statement q = impl_->db.prepare("DELETE FROM categories WHERE name = ?");
        q.bind(name);
        q.run();
        if (impl_->db.changes() != 1) noSuchCategory(name);
        return Done{};
    });
}

Result<std::vector<std::string>> CaseLibrary::tags() const {
    return impl_->guarded<std::vector<std::string>>("reading the tags", [&] {
        Statement q = impl_->db.prepare(
            "SELECT DISTINCT t.tag FROM case_tags t JOIN cases c ON c.id = t.case_id "
            "WHERE c.deleted IS NULL ORDER BY t.tag");
        std::vector<std::string> tags;
        while (q.step()) tags.push_back(q.text(0));
        return tags;
    });
}

}  // namespace cases
