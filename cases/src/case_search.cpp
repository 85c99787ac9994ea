// The case list: filters, full-text search, order and paging.
#include <QSqlQuery>
#include <QVariant>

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

    void add(const char* fragment, QVariant value) {
        sql += " AND ";
        sql += fragment;
        values.push_back(std::move(value));
    }
};

Conditions conditionsOf(const CaseQuery& query) {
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
        where.add("c.id IN (SELECT rowid FROM case_text WHERE case_text MATCH ?)", qs(words.match));
    }
    for (const std::string& word : words.short_) {
        where.add("c.id IN (SELECT rowid FROM case_text WHERE instr(lower(title || char(31) || question || "
                  "char(31) || reading || char(31) || outcome || char(31) || tags), ?) > 0)",
                  qs(word));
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

std::vector<std::string> splitTags(const QString& joined) {
    std::vector<std::string> tags;
    if (joined.isEmpty()) return tags;
    for (const QString& tag : joined.split(QChar(31))) tags.push_back(utf8(tag));
    return tags;
}

}  // namespace

Result<CasePage> CaseLibrary::findCases(const CaseQuery& query) const {
    return impl_->guarded<CasePage>("searching the cases", [&] {
        const QSqlDatabase& db = impl_->db();
        const Conditions where = conditionsOf(query);
        CasePage page;
        // One read transaction: the page and the count see the same cases.
        runSql(db, "BEGIN");
        struct EndRead {
            const QSqlDatabase& db;
            ~EndRead() { QSqlQuery(db).exec(QStringLiteral("COMMIT")); }
        } endRead{db};

        {
            QSqlQuery count = bound(db, "SELECT count(*) FROM cases c" + where.sql, where.values);
            if (count.next()) page.total = count.value(0).toInt();
        }
        std::string sql =
            "SELECT c.id, c.moment, c.method, c.calendar_mode, c.title, coalesce(c.category, ''), c.question, "
            "coalesce(c.outcome_date, ''), c.created, c.modified, "
            "(SELECT group_concat(tag, char(31)) FROM "
            "(SELECT tag FROM case_tags WHERE case_id = c.id ORDER BY position)) "
            "FROM cases c" + where.sql + orderBy(query) + " LIMIT ? OFFSET ?";
        std::vector<QVariant> values = where.values;
        values.emplace_back(query.limit > 0 ? query.limit : -1);
        values.emplace_back(std::max(query.offset, 0));
        QSqlQuery rows = bound(db, sql, values);
        while (rows.next()) {
            CaseSummary s;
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
            s.tags = splitTags(rows.value(10).toString());
            page.cases.push_back(std::move(s));
        }
        return page;
    });
}

}  // namespace cases
