#include "schema.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case_values.h"
#include "cases/case_types.h"
#include "errors.h"

namespace cases::detail {

namespace {

// The indexes of the cases table of version 2 on. The list walks the live
// cases in one of the first three orders, and counts them from the first
// alone.
void indexCases(const Database& db) {
    db.exec("CREATE INDEX live_cases_by_created ON cases(created) WHERE deleted IS NULL");
    db.exec("CREATE INDEX live_cases_by_modified ON cases(modified) WHERE deleted IS NULL");
    db.exec("CREATE INDEX live_cases_by_moment ON cases(moment) WHERE deleted IS NULL");
    db.exec("CREATE INDEX cases_by_identity ON cases(moment, method, title)");
    db.exec("CREATE INDEX cases_by_category ON cases(category)");
}

// A case removed for good leaves no full-text row behind.
void followDeletesInSearchText(const Database& db) {
    db.exec(
        "CREATE TRIGGER case_text_follows_delete AFTER DELETE ON cases BEGIN "
        "DELETE FROM case_text WHERE rowid = old.id; END");
}

// Version 1: the first library.
void createVersion1(const Database& db) {
    db.exec(R"(CREATE TABLE cases (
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
    db.exec("CREATE INDEX cases_by_created ON cases(created)");
}

// Version 2. The cases table is rebuilt (SQLite cannot add a foreign key to
// a table in place); the tags text of version 1 becomes rows and the charts
// move to a table of their own.
void upgradeToVersion2(const Database& db) {
    db.exec(R"(CREATE TABLE categories (
        name TEXT PRIMARY KEY NOT NULL CHECK (name <> ''),
        position INTEGER NOT NULL))");
    {
        Statement add = db.prepare("INSERT INTO categories(name, position) VALUES (?, ?)");
        int position = 0;
        for (std::string_view name : DefaultCategories) {
            add.reset();
            add.bindAll(name, position++);
            add.run();
        }
        // Categories version 1 cases used outside the default list join it.
        Statement used = db.prepare(
            "SELECT category FROM cases WHERE category <> '' "
            "AND category NOT IN (SELECT name FROM categories) "
            "GROUP BY category ORDER BY min(id)");
        std::vector<std::string> extra;
        while (used.step()) extra.push_back(used.text(0));
        for (const std::string& name : extra) {
            add.reset();
            add.bindAll(name, position++);
            add.run();
        }
    }

    std::vector<std::pair<std::int64_t, std::vector<std::string>>> tagsOfCase;
    {
        Statement old = db.prepare("SELECT id, tags FROM cases WHERE tags <> ''");
        while (old.step()) {
            std::vector<std::string> tags;
            const std::string text = old.text(1);
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t comma = std::min(text.find(',', start), text.size());
                tags.push_back(text.substr(start, comma - start));
                start = comma + 1;
            }
            tagsOfCase.emplace_back(old.integer(0), cleanTags(tags));
        }
    }

    db.exec(R"(CREATE TABLE cases_v2 (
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
    db.exec(R"(INSERT INTO cases_v2 (id, moment, method, calendar_mode, title, category,
                                        question, reading, outcome, created, modified)
        SELECT id, moment, method, calendar_mode, title, nullif(category, ''),
               question, reading, outcome, created, modified FROM cases)");
    // The charts live apart, so that the rows the list and the searches scan
    // stay small.
    db.exec(R"(CREATE TABLE case_charts (
        case_id INTEGER PRIMARY KEY REFERENCES cases(id) ON DELETE CASCADE,
        chart_json TEXT NOT NULL))");
    db.exec("INSERT INTO case_charts (case_id, chart_json) SELECT id, chart_json FROM cases");
    db.exec("DROP TABLE cases");
    db.exec("ALTER TABLE cases_v2 RENAME TO cases");
    indexCases(db);

    // A rowid table: SQLite 3.40's integrity check reports NOT NULL columns of
    // WITHOUT ROWID tables as NULL when they are not part of the key.
    db.exec(R"(CREATE TABLE case_tags (
        case_id INTEGER NOT NULL REFERENCES cases(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        tag TEXT NOT NULL CHECK (tag <> ''),
        PRIMARY KEY (case_id, tag)))");
    db.exec("CREATE INDEX case_tags_by_tag ON case_tags(tag)");
    {
        Statement add = db.prepare("INSERT INTO case_tags(case_id, position, tag) VALUES (?, ?, ?)");
        for (const auto& [id, tags] : tagsOfCase) {
            for (std::size_t i = 0; i < tags.size(); ++i) {
                add.reset();
                add.bindAll(id, static_cast<std::int64_t>(i), tags[i]);
                add.run();
            }
        }
    }

    // The trigram tokenizer matches any run of three or more characters,
    // which is what Chinese text needs; shorter words are searched by scan.
    db.exec(
        "CREATE VIRTUAL TABLE case_text USING fts5("
        "title, question, reading, outcome, tags, tokenize = 'trigram')");
    followDeletesInSearchText(db);
    refreshSearchText(db, std::nullopt);
}

// Version 3. The cases table is rebuilt without the check of the method
// column: the method is checked against the program's method table when a
// case is written, and one the program does not know is reported when read.
// Dropping the old table drops its indexes and trigger, which are made anew.
void upgradeToVersion3(const Database& db) {
    db.exec(R"(CREATE TABLE cases_v3 (
        id INTEGER PRIMARY KEY,
        moment TEXT NOT NULL CHECK (length(moment) = 16),
        method TEXT NOT NULL,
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
    db.exec(R"(INSERT INTO cases_v3 (id, moment, method, calendar_mode, title, category, question, reading,
                                        outcome, outcome_date, created, modified, deleted)
        SELECT id, moment, method, calendar_mode, title, category, question, reading,
               outcome, outcome_date, created, modified, deleted FROM cases)");
    db.exec("DROP TABLE cases");
    db.exec("ALTER TABLE cases_v3 RENAME TO cases");
    indexCases(db);
    followDeletesInSearchText(db);
}

// Version 4. Each case keeps the place and clock rules its chart was read
// by, as the JSON of their keys (printing/rules_json.h); NULL is the default
// rules, which every case before had. The rules are checked when written
// and when read, not by the schema, like the method.
void upgradeToVersion4(const Database& db) { db.exec("ALTER TABLE cases ADD COLUMN time_rules TEXT"); }

using Migration = void (*)(const Database&);
// migrations[v] takes a file from version v to v + 1.
constexpr std::array<Migration, SchemaVersion> migrations = {createVersion1, upgradeToVersion2, upgradeToVersion3,
                                                             upgradeToVersion4};

// The version that brought the mark.
constexpr int MarkedFrom = 3;

// The tables and the columns of the cases table by which a file of each
// unmarked version is known. Versions from MarkedFrom on are known by their
// mark alone and have no row here: a file without the mark whose version is
// 3 or more is no library of ours (refusalByHeader turns it away before
// SQLite opens it).
struct KnownShape {
    int version;
    std::vector<std::string_view> tables;
    std::vector<std::string_view> caseColumns;
};
const std::array<KnownShape, 2>& unmarkedShapes() {
    static const std::array<KnownShape, 2> shapes = {{
        {1,
         {"cases"},
         {"id", "moment", "method", "calendar_mode", "chart_json", "title", "category", "question", "reading",
          "outcome", "tags", "created", "modified"}},
        {2,
         {"cases", "categories", "case_charts", "case_tags", "case_text"},
         {"id", "moment", "method", "calendar_mode", "title", "category", "question", "reading", "outcome",
          "outcome_date", "created", "modified", "deleted"}},
    }};
    return shapes;
}

std::set<std::string> namesOf(const Database& db, const char* sql) {
    std::set<std::string> names;
    Statement q = db.prepare(sql);
    while (q.step()) names.insert(q.text(0));
    return names;
}

bool hasShape(const Database& db, const KnownShape& shape) {
    const std::set<std::string> tables = namesOf(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    for (std::string_view table : shape.tables) {
        if (!tables.count(std::string(table))) return false;
    }
    const std::set<std::string> columns = namesOf(db, "SELECT name FROM pragma_table_info('cases')");
    return columns.size() == shape.caseColumns.size() &&
           std::all_of(shape.caseColumns.begin(), shape.caseColumns.end(),
                       [&](std::string_view c) { return columns.count(std::string(c)) > 0; });
}

}  // namespace

int schemaVersion(const Database& db) { return static_cast<int>(db.integer("PRAGMA user_version")); }

void migrate(const Database& db, int target) {
    const int from = schemaVersion(db);
    if (from >= target) return;
    // Rebuilding a table needs the foreign keys off, and that cannot change
    // inside a transaction; the check before COMMIT stands in for them.
    db.exec("PRAGMA foreign_keys = OFF");
    struct KeysBackOn {
        const Database& db;
        ~KeysBackOn() {
            try {
                db.exec("PRAGMA foreign_keys = ON");
            } catch (const SqlFailure&) {
                // Only refused inside a transaction, and there is none here.
            }
        }
    } keysBackOn{db};

    Transaction transaction(db);
    // Another program may have brought the file up to date while this one
    // waited for the write lock: read the version again under the lock.
    const int locked = schemaVersion(db);
    if (locked >= target) return;
    for (int version = locked; version < target; ++version) migrations[static_cast<std::size_t>(version)](db);
    db.exec(("PRAGMA user_version = " + std::to_string(target)).c_str());
    if (target >= MarkedFrom) db.exec(("PRAGMA application_id = " + std::to_string(ApplicationId)).c_str());
    Statement check = db.prepare("PRAGMA foreign_key_check");
    if (check.step()) {
        Error e = makeError(ErrorKind::Storage, Fault::BrokenReference,
                            "a case or tag refers to something missing (table " + check.text(0) + ")");
        e.detail = check.text(0);
        fail(std::move(e));
    }
    check.reset();
    transaction.commit();
}

Recognition recognise(const Database& db) {
    // One snapshot: another program may be making this library right now,
    // and its mark, version and tables must be seen together.
    const ReadTransaction snapshot(db);
    const auto mark = static_cast<std::int32_t>(db.integer("PRAGMA application_id"));
    const int version = schemaVersion(db);
    if (mark == ApplicationId) return {version > SchemaVersion ? Identity::Newer : Identity::Ours, version};
    if (mark != 0) return {Identity::Foreign, version};
    if (version == 0 && db.integer("SELECT count(*) FROM sqlite_schema") == 0) return {Identity::Empty, 0};
    for (const KnownShape& shape : unmarkedShapes()) {
        if (shape.version == version && hasShape(db, shape)) return {Identity::Ours, version};
    }
    return {Identity::Foreign, version};
}

void refreshSearchText(const Database& db, std::optional<std::int64_t> id) {
    static constexpr const char* fill =
        "INSERT INTO case_text(rowid, title, question, reading, outcome, tags) "
        "SELECT id, title, question, reading, outcome, "
        "coalesce((SELECT group_concat(tag, char(10)) FROM "
        "(SELECT tag FROM case_tags WHERE case_id = cases.id ORDER BY position)), '') FROM cases";
    if (id) {
        Statement drop = db.prepare("DELETE FROM case_text WHERE rowid = ?");
        drop.bind(*id);
        drop.run();
        Statement add = db.prepare(std::string(fill) + " WHERE id = ?");
        add.bind(*id);
        add.run();
    } else {
        db.exec("DELETE FROM case_text");
        db.exec(fill);
    }
}

}  // namespace cases::detail
