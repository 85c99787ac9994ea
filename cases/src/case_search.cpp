// The case list: filters, full-text search, order and paging.
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>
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
struct Conditions {
    std::string sql = " WHERE c.deleted IS NULL";
    std::vector<QVariant> values;

    // A fragment with `uses` placeholders, each taking `value`.
    void add(const char* fragment, const QVariant& value, int uses = 1) {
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
    if (!query.category.empty()) where.add("c.category = ?", qs(query.category));
    if (query.method) where.add("c.method = ?", qs(methodName(*query.method)));
    if (query.from) where.add("c.moment >= ?", qs(momentText(*query.from)));
    if (query.to) where.add("c.moment <= ?", qs(momentText(*query.to)));
    if (!query.tag.empty()) {
        where.add("EXISTS (SELECT 1 FROM case_tags t WHERE t.case_id = c.id AND t.tag = ?)", qs(query.tag));
    }
    const SearchWords words = searchWords(query.text);
    if (!words.match.empty()) {
        where.add(forPage ? "+c.id IN (SELECT rowid FROM case_text WHERE case_text MATCH ?)"
                          : "c.id IN (SELECT rowid FROM case_text WHERE case_text MATCH ?)",
                  qs(words.match));
    }
    // Words shorter than a trigram: a scan of the texts. Letter case only
    // matters for words with ASCII letters, and only those pay for lower().
    for (const std::string& word : words.shortWords) {
        where.add(hasAsciiLetter(word)
                      ? "(instr(lower(c.title), ?) OR instr(lower(c.question), ?) OR instr(lower(c.reading), ?) OR "
                        "instr(lower(c.outcome), ?) OR c.id IN (SELECT case_id FROM case_tags WHERE instr(lower(tag), ?)))"
                      : "(instr(c.title, ?) OR instr(c.question, ?) OR instr(c.reading, ?) OR "
                        "instr(c.outcome, ?) OR c.id IN (SELECT case_id FROM case_tags WHERE instr(tag, ?)))",
                  qs(word), 5);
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

QSqlQuery bound(const QSqlDatabase& db, const std::string& sql, const std::vector<QVariant>& values) {
    QSqlQuery q = prepare(db, sql.c_str());
    for (const QVariant& v : values) q.addBindValue(v);
    run(q);
    return q;
}

// The rows of the cases on a page, in the page's order, with their tags.
std::vector<CaseSummary> summariesOf(const QSqlDatabase& db, const std::vector<std::int64_t>& ids) {
    std::vector<CaseSummary> cases(ids.size());
    std::map<std::int64_t, CaseSummary*> byId;
    for (std::size_t i = 0; i < ids.size(); ++i) byId[ids[i]] = &cases[i];
    const QVariant list = qs(idList(ids));
    QSqlQuery rows = bound(db,
                           "SELECT c.id, c.moment, c.method, c.calendar_mode, c.title, coalesce(c.category, ''), "
                           "c.question, coalesce(c.outcome_date, ''), c.created, c.modified FROM cases c "
                           "WHERE c.id IN (SELECT value FROM json_each(?))",
                           {list});
    while (rows.next()) {
        CaseSummary& s = *byId[rows.value(0).toLongLong()];
        s.id = rows.value(0).toLongLong();
        if (const Result<calendar::CivilMoment> m = parseMomentText(utf8(rows.value(1)))) s.moment = *m;
        if (const auto method = methodFromName(utf8(rows.value(2)))) s.method = *method;
        if (const auto mode = calendar::calendarModeFromName(utf8(rows.value(3)))) s.calendarMode = *mode;
        s.title = utf8(rows.value(4));
        s.category = utf8(rows.value(5));
        s.question = utf8(rows.value(6));
        s.outcomeDate = utf8(rows.value(7));
        s.created = rows.value(8).toLongLong();
        s.modified = rows.value(9).toLongLong();
    }
    QSqlQuery tags = bound(db,
                           "SELECT case_id, tag FROM case_tags WHERE case_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY case_id, position",
                           {list});
    while (tags.next()) byId[tags.value(0).toLongLong()]->tags.push_back(utf8(tags.value(1)));
    return cases;
}

}  // namespace

Result<CasePage> CaseLibrary::findCases(const CaseQuery& query) const {
    return impl_->guarded<CasePage>("searching the cases", [&] {
        const QSqlDatabase& db = impl_->db();
        // One read transaction: the page and the count see the same cases.
        runSql(db, "BEGIN");
        struct EndRead {
            const QSqlDatabase& db;
            ~EndRead() { QSqlQuery(db).exec(QStringLiteral("COMMIT")); }
        } endRead{db};

        CasePage page;
        {
            const Conditions where = conditionsOf(query, false);
            QSqlQuery count = bound(db, "SELECT count(*) FROM cases c" + where.sql, where.values);
            if (count.next()) page.total = count.value(0).toInt();
        }
        const Conditions where = conditionsOf(query, true);
        std::vector<QVariant> values = where.values;
        values.emplace_back(query.limit > 0 ? query.limit : -1);
        values.emplace_back(std::max(query.offset, 0));
        std::vector<std::int64_t> ids;
        {
            QSqlQuery q = bound(db, "SELECT c.id FROM cases c" + where.sql + orderBy(query) + " LIMIT ? OFFSET ?", values);
            while (q.next()) ids.push_back(q.value(0).toLongLong());
        }
        if (!ids.empty()) page.cases = summariesOf(db, ids);
        return page;
    });
}

}  // namespace cases
