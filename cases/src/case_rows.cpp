#include "case_rows.h"

#include <QDateTime>
#include <QVariant>

#include "case_values.h"
#include "schema.h"
#include "sql_support.h"

namespace cases::detail {

CaseRecord recordFrom(const QSqlQuery& q) {
    CaseRecord r;
    r.id = q.value(0).toLongLong();
    if (const Result<calendar::CivilMoment> m = parseMomentText(utf8(q.value(1)))) r.moment = *m;
    if (const auto method = methodFromName(utf8(q.value(2)))) r.method = *method;
    if (const auto mode = calendar::calendarModeFromName(utf8(q.value(3)))) r.calendarMode = *mode;
    r.title = utf8(q.value(4));
    r.category = utf8(q.value(5));
    r.question = utf8(q.value(6));
    r.reading = utf8(q.value(7));
    r.outcome = utf8(q.value(8));
    r.outcomeDate = utf8(q.value(9));
    r.created = q.value(10).toLongLong();
    r.modified = q.value(11).toLongLong();
    r.chartJson = utf8(q.value(12));
    return r;
}

std::vector<std::string> tagsOf(const QSqlDatabase& db, std::int64_t id) {
    QSqlQuery q = prepare(db, "SELECT tag FROM case_tags WHERE case_id = ? ORDER BY position");
    q.addBindValue(static_cast<qint64>(id));
    run(q);
    std::vector<std::string> tags;
    while (q.next()) tags.push_back(utf8(q.value(0)));
    return tags;
}

void bindDraftFields(QSqlQuery& q, const CaseDraft& d) {
    q.addBindValue(qs(momentText(d.moment)));
    q.addBindValue(qs(methodName(d.method)));
    q.addBindValue(qs(calendar::calendarModeName(d.calendarMode)));
    q.addBindValue(qs(d.title));
    q.addBindValue(qs(d.category));
    q.addBindValue(qs(d.question));
    q.addBindValue(qs(d.reading));
    q.addBindValue(qs(d.outcome));
    q.addBindValue(qs(d.outcomeDate));
}

std::int64_t insertCase(const QSqlDatabase& db, const CaseDraft& d, const std::string& chartJson,
                        std::int64_t created, std::int64_t modified) {
    QSqlQuery q = prepare(db, "INSERT INTO cases (moment, method, calendar_mode, title, category, "
                              "question, reading, outcome, outcome_date, created, modified) "
                              "VALUES (?, ?, ?, ?, nullif(?, ''), ?, ?, ?, nullif(?, ''), ?, ?)");
    bindDraftFields(q, d);
    q.addBindValue(static_cast<qint64>(created));
    q.addBindValue(static_cast<qint64>(modified));
    run(q);
    const std::int64_t id = q.lastInsertId().toLongLong();
    QSqlQuery chart = prepare(db, "INSERT INTO case_charts (case_id, chart_json) VALUES (?, ?)");
    chart.addBindValue(static_cast<qint64>(id));
    chart.addBindValue(qs(chartJson));
    run(chart);
    writeTags(db, id, d.tags);
    return id;
}

void writeTags(const QSqlDatabase& db, std::int64_t id, const std::vector<std::string>& tags) {
    QSqlQuery drop = prepare(db, "DELETE FROM case_tags WHERE case_id = ?");
    drop.addBindValue(static_cast<qint64>(id));
    run(drop);
    QSqlQuery add = prepare(db, "INSERT INTO case_tags(case_id, position, tag) VALUES (?, ?, ?)");
    for (std::size_t i = 0; i < tags.size(); ++i) {
        add.addBindValue(static_cast<qint64>(id));
        add.addBindValue(static_cast<int>(i));
        add.addBindValue(qs(tags[i]));
        run(add);
    }
    refreshSearchText(db, id);
}

void requireCategory(const QSqlDatabase& db, const std::string& category) {
    if (category.empty()) return;
    QSqlQuery q = prepare(db, "SELECT 1 FROM categories WHERE name = ?");
    q.addBindValue(qs(category));
    run(q);
    if (q.next()) return;
    std::string known;
    QSqlQuery all = prepare(db, "SELECT name FROM categories ORDER BY position, name");
    run(all);
    while (all.next()) {
        if (!known.empty()) known += ' ';
        known += utf8(all.value(0));
    }
    fail(ErrorKind::BadInput, "unknown category \"" + category + "\" (the categories are: " + known + ")");
}

std::string idList(const std::vector<std::int64_t>& ids) {
    std::string list = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) list += ',';
        list += std::to_string(ids[i]);
    }
    list += ']';
    return list;
}

std::int64_t nowMilliseconds() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace cases::detail
