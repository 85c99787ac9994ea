#include "case_rows.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "case_values.h"
#include "chart/methods.h"
#include "errors.h"
#include "printing/rules_json.h"
#include "schema.h"

namespace cases::detail {

namespace {

// Columns stored as NULL when empty.
bool emptyIsNull(Column column) {
    return column == Category || column == OutcomeDate || column == TimeRulesColumn;
}

// A column as a query reads it: from c, or from h for the chart; NULL read
// as an empty text.
std::string selected(Column column) {
    const std::string name =
        std::string(column == ChartJson ? "h." : "c.") + std::string(ColumnNames[static_cast<std::size_t>(column)]);
    return emptyIsNull(column) ? "coalesce(" + name + ", '')" : name;
}

std::string selectList(bool whole) {
    std::string list;
    for (int c = 0; c < ColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        const bool longText = column == Reading || column == Outcome || column == ChartJson;
        if (!list.empty()) list += ", ";
        list += whole || !longText ? selected(column) : std::string("''");
    }
    return list;
}

Error unreadable(std::int64_t id, std::string_view field, const std::string& value, const std::string& why) {
    Error e =
        makeError(ErrorKind::Unreadable, Fault::UnreadableField,
                  "case " + std::to_string(id) + " holds a " + std::string(field) + " this program cannot read: \"" +
                      value + "\"" + (why.empty() ? std::string() : " (" + why + ")"));
    e.caseId = id;
    e.field = field;
    e.value = value;
    return e;
}

// The stored rules: empty for the default, else the JSON object of their
// keys and nothing else. `row.fault` is set when they cannot be read.
place::TimeRules readStoredRules(StoredRow& row, const std::string& text) {
    if (text.empty()) return {};
    const nlohmann::ordered_json keys = nlohmann::ordered_json::parse(text, nullptr, false);
    std::string field = "timeRules";
    std::string value = text;
    std::string why;
    if (keys.is_discarded() || !keys.is_object()) {
        why = "no JSON object";
    } else {
        for (const auto& [key, rule] : keys.items()) {
            if (printing::isTimeRulesKey(key)) continue;
            field = key;
            value = rule.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            why = "no rule this program knows";
            break;
        }
        if (why.empty()) {
            printing::TimeRulesRead read = printing::readTimeRules(keys);
            if (read.rules) return *read.rules;
            field = std::move(read.field);
            value = std::move(read.value);
            why = std::move(read.error);
        }
    }
    if (!row.fault) row.fault = unreadable(row.record.id, field, value, why);
    return {};
}

}  // namespace

const std::string& recordQuery() {
    static const std::string sql =
        "SELECT " + selectList(true) + " FROM cases c JOIN case_charts h ON h.case_id = c.id";
    return sql;
}

const std::string& summaryQuery() {
    static const std::string sql = "SELECT " + selectList(false) + " FROM cases c";
    return sql;
}

StoredRow readRow(const Statement& q) {
    StoredRow row;
    CaseRecord& r = row.record;
    r.id = q.integer(Id);
    const std::string moment = q.text(Moment);
    const std::string method = q.text(Method);
    const std::string mode = q.text(CalendarModeColumn);
    if (const Result<calendar::CivilMoment> m = parseMomentText(moment)) {
        r.moment = *m;
    } else {
        row.fault = unreadable(r.id, "moment", moment, m.error.message);
    }
    if (const auto parsed = chart::methodFromName(method)) {
        r.method = *parsed;
    } else if (!row.fault) {
        row.fault = unreadable(r.id, "method", method, "");
    }
    if (const auto parsed = calendar::calendarModeFromName(mode)) {
        r.calendarMode = *parsed;
    } else if (!row.fault) {
        row.fault = unreadable(r.id, "calendarMode", mode, "");
    }
    r.rules = readStoredRules(row, q.text(TimeRulesColumn));
    r.title = q.text(Title);
    r.category = q.text(Category);
    r.question = q.text(Question);
    r.reading = q.text(Reading);
    r.outcome = q.text(Outcome);
    r.outcomeDate = q.text(OutcomeDate);
    r.created = q.integer(Created);
    r.modified = q.integer(Modified);
    r.chartJson = q.text(ChartJson);
    return row;
}

CaseSummary summaryOf(StoredRow&& row) {
    CaseRecord& r = row.record;
    CaseSummary s;
    s.id = r.id;
    s.moment = r.moment;
    s.method = r.method;
    s.calendarMode = r.calendarMode;
    s.rules = r.rules;
    s.title = std::move(r.title);
    s.category = std::move(r.category);
    s.question = std::move(r.question);
    s.outcomeDate = std::move(r.outcomeDate);
    s.tags = std::move(r.tags);
    s.created = r.created;
    s.modified = r.modified;
    s.fault = std::move(row.fault);
    return s;
}

std::vector<std::string> tagsOf(const Database& db, std::int64_t id) {
    Statement q = db.prepare("SELECT tag FROM case_tags WHERE case_id = ? ORDER BY position");
    q.bind(id);
    std::vector<std::string> tags;
    while (q.step()) tags.push_back(q.text(0));
    return tags;
}

void bindDraft(Statement& q, const CaseDraft& d) {
    q.bindAll(momentText(d.moment), methodName(d.method), calendar::calendarModeName(d.calendarMode),
              storedRulesText(d.rules), d.title, d.category, d.question, d.reading, d.outcome, d.outcomeDate);
}

namespace {

// "moment, method, …" and "?, ?, nullif(?, ''), …" of the draft columns.
std::string draftNames() {
    std::string names;
    for (int c = Moment; c <= OutcomeDate; ++c)
        names += (names.empty() ? "" : ", ") + std::string(ColumnNames[static_cast<std::size_t>(c)]);
    return names;
}

std::string draftValue(int c) { return emptyIsNull(static_cast<Column>(c)) ? "nullif(?, '')" : "?"; }

}  // namespace

std::int64_t insertCase(const Database& db, const CaseDraft& d, const std::string& chartJson, std::int64_t created,
                        std::int64_t modified) {
    static const std::string sql = [] {
        std::string values;
        for (int c = Moment; c <= OutcomeDate; ++c) values += (values.empty() ? "" : ", ") + draftValue(c);
        return "INSERT INTO cases (" + draftNames() + ", created, modified) VALUES (" + values + ", ?, ?)";
    }();
    Statement q = db.prepare(sql);
    bindDraft(q, d);
    q.bindAll(created, modified);
    q.run();
    const std::int64_t id = db.lastInsertId();
    Statement chart = db.prepare("INSERT INTO case_charts (case_id, chart_json) VALUES (?, ?)");
    chart.bindAll(id, chartJson);
    chart.run();
    writeTags(db, id, d.tags);
    return id;
}

bool updateCaseRow(const Database& db, std::int64_t id, const CaseDraft& d, std::int64_t modified) {
    static const std::string sql = [] {
        std::string set;
        for (int c = Moment; c <= OutcomeDate; ++c) {
            set += (set.empty() ? "" : ", ") + std::string(ColumnNames[static_cast<std::size_t>(c)]) + " = " +
                   draftValue(c);
        }
        return "UPDATE cases SET " + set + ", modified = ? WHERE id = ? AND deleted IS NULL";
    }();
    Statement q = db.prepare(sql);
    bindDraft(q, d);
    q.bindAll(modified, id);
    q.run();
    return db.changes() == 1;
}

void writeTags(const Database& db, std::int64_t id, const std::vector<std::string>& tags) {
    Statement drop = db.prepare("DELETE FROM case_tags WHERE case_id = ?");
    drop.bind(id);
    drop.run();
    Statement add = db.prepare("INSERT INTO case_tags(case_id, position, tag) VALUES (?, ?, ?)");
    for (std::size_t i = 0; i < tags.size(); ++i) {
        add.reset();
        add.bindAll(id, static_cast<std::int64_t>(i), tags[i]);
        add.run();
    }
    refreshSearchText(db, id);
}

void requireCategory(const Database& db, const std::string& category) {
    if (category.empty()) return;
    Statement q = db.prepare("SELECT 1 FROM categories WHERE name = ?");
    q.bind(category);
    if (q.step()) return;
    std::string known;
    Statement all = db.prepare("SELECT name FROM categories ORDER BY position, name");
    while (all.step()) {
        if (!known.empty()) known += ' ';
        known += all.text(0);
    }
    Error e = fieldError(Fault::UnknownCategory, "category", category,
                         "unknown category \"" + category + "\" (the categories are: " + known + ")");
    e.detail = known;
    fail(std::move(e));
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

std::int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace cases::detail
