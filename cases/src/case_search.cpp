// The case list: filters, full-text search, order and paging.
#include <algorithm>
#include <map>
#include <variant>
#include <vector>

#include "case_rows.h"
#include "case_values.h"
#include "cases/case_library.h"
#include "library_impl.h"
#include "search_words.h"

namespace cases {

using namespace detail;

namespace {

// The WHERE clause of a query and the values it binds, in order. Only fixed
// fragments of SQL go into the text; every value the caller gave is bound.
using Value = std::variant<std::string, std::int64_t>;

struct Conditions {
    std::string sql = " WHERE c.deleted IS NULL";
    std::vector<Value> values;

    // A fragment with `uses` placeholders, each taking `value`.
    void add(const char* fragment, const Value& value, int uses = 1) {
        sql += " AND ";
        sql += fragment;
        values.insert(values.end(), static_cast<std::size_t>(uses), value);
    }
};

bool hasAsciiLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// For a page (`forPage`), the full-text matches are only checked, so that the
// list is read in its order and stops at the page's end; for the count they
// drive the lookup.
Conditions conditionsOf(const CaseQuery& query, bool forPage) {
    Conditions where;
    if (!query.category.empty()) where.add("c.category = ?", query.category);
    if (query.method) where.add("c.method = ?", methodName(*query.method));
    if (query.from) where.add("c.moment >= ?", momentText(*query.from));
    if (query.to) where.add("c.moment <= ?", momentText(*query.to));
    if (!query.tag.empty()) {
        where.add("EXISTS (SELECT 1 FROM case_tags t WHERE t.case_id = c.id AND t.tag = ?)", query.tag);
    }
    const SearchWords words = searchWords(query.text);
    if (!words.match.empty()) {
        where.add(forPage ? "+c.id IN (SELECT rowid FROM case_text WHERE case_text MATCH ?)"
                          : "c.id IN (SELECT rowid FROM case_text WHERE case_text MATCH ?)",
                  words.match);
    }
    // Words shorter than a trigram: a scan of the texts. Letter case only
    // matters for words with ASCII letters, and only those pay for lower().
    for (const std::string& word : words.shortWords) {
        where.add(
            hasAsciiLetter(word)
                ? "(instr(lower(c.title), ?) OR instr(lower(c.question), ?) OR instr(lower(c.reading), ?) OR "
                  "instr(lower(c.outcome), ?) OR c.id IN (SELECT case_id FROM case_tags WHERE instr(lower(tag), ?)))"
                : "(instr(c.title, ?) OR instr(c.question, ?) OR instr(c.reading, ?) OR "
                  "instr(c.outcome, ?) OR c.id IN (SELECT case_id FROM case_tags WHERE instr(tag, ?)))",
            word, 5);
    }
    return where;
}

const char* orderBy(const CaseQuery& query) {
    switch (query.order) {
    case CaseOrder::Modified:
        return query.descending ? " ORDER BY c.modified DESC, c.id DESC" : " ORDER BY c.modified, c.id";
    case CaseOrder::Moment:
        return query.descending ? " ORDER BY c.moment DESC, c.id DESC" : " ORDER BY c.moment, c.id";
    case CaseOrder::Title:
        return query.descending ? " ORDER BY c.title DESC, c.id DESC" : " ORDER BY c.title, c.id";
    case CaseOrder::Saved:
        break;
    }
    return query.descending ? " ORDER BY c.created DESC, c.id DESC" : " ORDER BY c.created, c.id";
}

Statement bound(const Database& db, const std::string& sql, const std::vector<Value>& values) {
    Statement q = db.prepare(sql);
    for (const Value& v : values) std::visit([&](const auto& value) { q.bind(value); }, v);
    return q;
}

// The rows of the cases on a page, in the page's order, with their tags.
std::vector<CaseSummary> summariesOf(const Database& db, const std::vector<std::int64_t>& ids) {
    std::map<std::int64_t, std::size_t> placeOf;
    for (std::size_t i = 0; i < ids.size(); ++i) placeOf[ids[i]] = i;
    std::vector<StoredRow> rows(ids.size());
    const std::string list = idList(ids);
    Statement q = bound(db, summaryQuery() + " WHERE c.id IN (SELECT value FROM json_each(?))", {list});
    while (q.step()) {
        StoredRow row = readRow(q);
        rows[placeOf.at(row.record.id)] = std::move(row);
    }
    Statement tags = bound(db,
                           "SELECT case_id, tag FROM case_tags WHERE case_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY case_id, position",
                           {list});
    while (tags.step()) rows[placeOf.at(tags.integer(0))].record.tags.push_back(tags.text(1));
    std::vector<CaseSummary> cases;
    cases.reserve(rows.size());
    for (StoredRow& row : rows) cases.push_back(summaryOf(std::move(row)));
    return cases;
}

}  // namespace

Result<CasePage> CaseLibrary::findCases(const CaseQuery& query) const {
    return impl_->guarded<CasePage>("searching the cases", [&] {
        const Database& db = impl_->db;
        const Conditions counted = conditionsOf(query, false);
        // One read transaction: the page and the count see the same cases.
        const ReadTransaction read(db);

        CasePage page;
        {
            Statement count = bound(db, "SELECT count(*) FROM cases c" + counted.sql, counted.values);
            if (count.step()) page.total = static_cast<int>(count.integer(0));
        }
        const Conditions where = conditionsOf(query, true);
        std::vector<Value> values = where.values;
        values.emplace_back(std::int64_t{query.limit > 0 ? query.limit : -1});
        values.emplace_back(std::int64_t{std::max(query.offset, 0)});
        std::vector<std::int64_t> ids;
        {
            Statement q =
                bound(db, "SELECT c.id FROM cases c" + where.sql + orderBy(query) + " LIMIT ? OFFSET ?", values);
            while (q.step()) ids.push_back(q.integer(0));
        }
        if (!ids.empty()) page.cases = summariesOf(db, ids);
        return page;
    });
}

}  // namespace cases
