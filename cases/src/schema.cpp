#include "schema.h"

#include <QSqlQuery>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "case_values.h"
#include "cases/case_types.h"
#include "chart/methods.h"
#include "sql_support.h"

namespace cases::detail {

namespace {

// Version 1: the first library.
void createVersion1(const QSqlDatabase& db) {
    runSql(db, R"(CREATE TABLE cases (
        id INTEGER PRIMARY KEY,
        moment TEXT NOT NULL,
        method TEXT NOT NULL,
        calendar_mode TEXT NOT NULL,
        chart_json TEXT NOT NULL,
        title TEXT NOT NULL,
        category TEXT NOT NULL DEFAULT '',
        question TEXT NOT NULL DEFAULT '',
        reading TEXT NOT NULL DEFAULT '',
        outcome TEXT NOT NULL DEFAULT '',
        tags TEXT NOT NULL DEFAULT '',
        created INTEGER NOT NULL,
        modified INTEGER NOT NULL))");
    runSql(db, "CREATE INDEX cases_by_created ON cases(created)");
}

// Version 2. The cases table is rebuilt (SQLite cannot add a foreign key to
// a table in place); the tags text of version 1 becomes rows and the charts
// move to a table of their own.
void upgradeToVersion2(const QSqlDatabase& db) {
    runSql(db, R"(CREATE TABLE categories (
        name TEXT PRIMARY KEY NOT NULL CHECK (name <> ''),
        position INTEGER NOT NULL))");
    {
        QSqlQuery add = prepare(db, "INSERT INTO categories(name, position) VALUES (?, ?)");
        int position = 0;
        for (std::string_view name : DefaultCategories) {
            add.addBindValue(qs(name));
            add.addBindValue(position++);
            run(add);
        }
        // Categories version 1 cases used outside the default list join it.
        QSqlQuery used = prepare(db, "SELECT category FROM cases WHERE category <> '' "
                                     "AND category NOT IN (SELECT name FROM categories) "
                                     "GROUP BY category ORDER BY min(id)");
        run(used);
        std::vector<QString> extra;
        while (used.next()) extra.push_back(used.value(0).toString());
        for (const QString& name : extra) {
            add.addBindValue(name);
            add.addBindValue(position++);
            run(add);
        }
    }

    std::vector<std::pair<qint64, std::vector<std::string>>> tagsOfCase;
    {
        QSqlQuery old = prepare(db, "SELECT id, tags FROM cases WHERE tags <> ''");
        run(old);
        while (old.next()) {
            std::vector<std::string> tags;
            const std::string text = utf8(old.value(1));
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t comma = std::min(text.find(',', start), text.size());
                tags.push_back(text.substr(start, comma - start));
                start = comma + 1;
            }
            tagsOfCase.emplace_back(old.value(0).toLongLong(), cleanTags(tags));
        }
    }

    runSql(db, R"(CREATE TABLE cases_v2 (
        id INTEGER PRIMARY KEY,
        moment TEXT NOT NULL CHECK (length(moment) = 16),
        method TEXT NOT NULL CHECK (method IN ('拆补', '阴盘', '天乙')),
        calendar_mode TEXT NOT NULL CHECK (calendar_mode IN ('astronomical', 'formula')),
        title TEXT NOT NULL CHECK (title <> ''),
        category TEXT REFERENCES categories(name) ON UPDATE CASCADE ON DELETE SET NULL,
        question TEXT NOT NULL DEFAULT '',
        reading TEXT NOT NULL DEFAULT '',
        outcome TEXT NOT NULL DEFAULT '',
        outcome_date TEXT CHECK (outcome_date IS NULL OR length(outcome_date) = 10),
        created INTEGER NOT NULL,
        modified INTEGER NOT NULL,
        deleted INTEGER))");
    runSql(db, R"(INSERT INTO cases_v2 (id, moment, method, calendar_mode, title, category,
                                        question, reading, outcome, created, modified)
        SELECT id, moment, method, calendar_mode, title, nullif(category, ''),
               question, reading, outcome, created, modified FROM cases)");
    // The charts live apart, so that the rows the list and the searches scan
    // stay small.
    runSql(db, R"(CREATE TABLE case_charts (
        case_id INTEGER PRIMARY KEY REFERENCES cases(id) ON DELETE CASCADE,
        chart_json TEXT NOT NULL))");
    runSql(db, "INSERT INTO case_charts (case_id, chart_json) SELECT id, chart_json FROM cases");
    runSql(db, "DROP TABLE cases");
    runSql(db, "ALTER TABLE cases_v2 RENAME TO cases");
    // The list walks the live cases in one of these orders, and counts them
    // from the first alone.
    runSql(db, "CREATE INDEX live_cases_by_created ON cases(created) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX live_cases_by_modified ON cases(modified) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX live_cases_by_moment ON cases(moment) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX cases_by_identity ON cases(moment, method, title)");
    runSql(db, "CREATE INDEX cases_by_category ON cases(category)");

    // A rowid table: SQLite 3.40's integrity check reports NOT NULL columns of
    // WITHOUT ROWID tables as NULL when they are not part of the key.
    runSql(db, R"(CREATE TABLE case_tags (
        case_id INTEGER NOT NULL REFERENCES cases(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        tag TEXT NOT NULL CHECK (tag <> ''),
        PRIMARY KEY (case_id, tag)))");
    runSql(db, "CREATE INDEX case_tags_by_tag ON case_tags(tag)");
    {
        QSqlQuery add = prepare(db, "INSERT INTO case_tags(case_id, position, tag) VALUES (?, ?, ?)");
        for (const auto& [id, tags] : tagsOfCase) {
            for (std::size_t i = 0; i < tags.size(); ++i) {
                add.addBindValue(id);
                add.addBindValue(static_cast<int>(i));
                add.addBindValue(qs(tags[i]));
                run(add);
            }
        }
    }

    // The trigram tokenizer matches any run of three or more characters,
    // which is what Chinese text needs; shorter words are searched by scan.
    runSql(db, "CREATE VIRTUAL TABLE case_text USING fts5("
               "title, question, reading, outcome, tags, tokenize = 'trigram')");
    runSql(db, "CREATE TRIGGER case_text_follows_delete AFTER DELETE ON cases BEGIN "
               "DELETE FROM case_text WHERE rowid = old.id; END");
    refreshSearchText(db, std::nullopt);
}

// Version 3: the method check names every row of the method table (置闰 and
// 茅山 joined the three). SQLite cannot change a check in place, so the cases
// table is rebuilt as version 2 rebuilt it, rows and ids kept; the tables
// that refer to it keep referring to "cases".
void upgradeToVersion3(const QSqlDatabase& db) {
    std::string methods;
    for (const chart::MethodRow& row : chart::methodRows()) {
        methods += methods.empty() ? "'" : ", '";
        methods += row.name;
        methods += '\'';
    }
    runSql(db, (R"(CREATE TABLE cases_v3 (
        id INTEGER PRIMARY KEY,
        moment TEXT NOT NULL CHECK (length(moment) = 16),
        method TEXT NOT NULL CHECK (method IN ()" + methods + R"()),
        calendar_mode TEXT NOT NULL CHECK (calendar_mode IN ('astronomical', 'formula')),
        title TEXT NOT NULL CHECK (title <> ''),
        category TEXT REFERENCES categories(name) ON UPDATE CASCADE ON DELETE SET NULL,
        question TEXT NOT NULL DEFAULT '',
        reading TEXT NOT NULL DEFAULT '',
        outcome TEXT NOT NULL DEFAULT '',
        outcome_date TEXT CHECK (outcome_date IS NULL OR length(outcome_date) = 10),
        created INTEGER NOT NULL,
        modified INTEGER NOT NULL,
        deleted INTEGER))").c_str());
    runSql(db, R"(INSERT INTO cases_v3 (id, moment, method, calendar_mode, title, category, question, reading,
                                        outcome, outcome_date, created, modified, deleted)
        SELECT id, moment, method, calendar_mode, title, category, question, reading,
               outcome, outcome_date, created, modified, deleted FROM cases)");
    runSql(db, "DROP TABLE cases");
    runSql(db, "ALTER TABLE cases_v3 RENAME TO cases");
    runSql(db, "CREATE INDEX live_cases_by_created ON cases(created) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX live_cases_by_modified ON cases(modified) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX live_cases_by_moment ON cases(moment) WHERE deleted IS NULL");
    runSql(db, "CREATE INDEX cases_by_identity ON cases(moment, method, title)");
    runSql(db, "CREATE INDEX cases_by_category ON cases(category)");
    runSql(db, "CREATE TRIGGER case_text_follows_delete AFTER DELETE ON cases BEGIN "
               "DELETE FROM case_text WHERE rowid = old.id; END");
}

using Migration = void (*)(const QSqlDatabase&);
// migrations[v] takes a file from version v to v + 1.
constexpr std::array<Migration, SchemaVersion> migrations = {createVersion1, upgradeToVersion2, upgradeToVersion3};

}  // namespace

int schemaVersion(const QSqlDatabase& db) { return scalar(db, "PRAGMA user_version").toInt(); }

void migrate(const QSqlDatabase& db, int target) {
    const int from = schemaVersion(db);
    if (from >= target) return;
    // Rebuilding a table needs the foreign keys off, and that cannot change
    // inside a transaction; the check before COMMIT stands in for them.
    runSql(db, "PRAGMA foreign_keys = OFF");
    struct KeysBackOn {
        const QSqlDatabase& db;
        ~KeysBackOn() { QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON")); }
    } keysBackOn{db};

    Transaction transaction(db);
    // Another program may have brought the file up to date while this one
    // waited for the write lock: read the version again under the lock.
    const int locked = schemaVersion(db);
    if (locked >= target) return;
    for (int version = locked; version < target; ++version) migrations[static_cast<std::size_t>(version)](db);
    runSql(db, ("PRAGMA user_version = " + std::to_string(target)).c_str());
    QSqlQuery check = prepare(db, "PRAGMA foreign_key_check");
    run(check);
    if (check.next()) {
        fail(ErrorKind::Storage, "a case or tag refers to something missing (table " + utf8(check.value(0)) + ")");
    }
    check.finish();
    transaction.commit();
}

void refreshSearchText(const QSqlDatabase& db, std::optional<std::int64_t> id) {
    static constexpr const char* fill =
        "INSERT INTO case_text(rowid, title, question, reading, outcome, tags) "
        "SELECT id, title, question, reading, outcome, "
        "coalesce((SELECT group_concat(tag, char(10)) FROM "
        "(SELECT tag FROM case_tags WHERE case_id = cases.id ORDER BY position)), '') FROM cases";
    if (id) {
        QSqlQuery drop = prepare(db, "DELETE FROM case_text WHERE rowid = ?");
        drop.addBindValue(static_cast<qint64>(*id));
        run(drop);
        QSqlQuery add = prepare(db, (std::string(fill) + " WHERE id = ?").c_str());
        add.addBindValue(static_cast<qint64>(*id));
        run(add);
    } else {
        runSql(db, "DELETE FROM case_text");
        runSql(db, fill);
    }
}

}  // namespace cases::detail
