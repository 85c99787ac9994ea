// Opening a library: migrations from every earlier schema, files written by a
// newer program, damaged files, and paths that cannot hold a library.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <algorithm>

#include "case_test_support.h"
#include "cases/chart_check.h"
#include "schema.h"
#include "sqlite_db.h"

using namespace casetest;
using cases::ErrorKind;

namespace {

using cases::detail::Database;

// A raw connection for building and inspecting files around the library.
struct Raw {
    explicit Raw(const std::string& path) : connection(path, Database::Mode::ReadWriteCreate) {}
    const Database& db() const { return connection; }
    void exec(const std::string& sql) {
        try {
            connection.exec(sql.c_str());
        } catch (const cases::detail::SqlFailure& f) {
            ADD_FAILURE() << sql << ": " << f.text;
        }
    }
    std::string value(const char* sql) const { return connection.text(sql); }
    std::int64_t number(const char* sql) const { return connection.integer(sql); }
    Database connection;
};

const std::string chartOf2024 =
    cases::chartJsonOf(chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu}));

// Files as each earlier schema version left them, with the cases a user had:
// written as version 1, then brought to the version asked for.
void buildVersion(const std::string& path, int version) {
    Raw raw(path);
    cases::detail::migrate(raw.db(), std::min(version, 1));
    if (version >= 1) {
        cases::detail::Statement q = raw.db().prepare(
            "INSERT INTO cases (moment, method, calendar_mode, chart_json, title, category, "
            "question, reading, outcome, tags, created, modified) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const struct {
            const char* moment;
            const char* method;
            const char* title;
            const char* category;
            const char* question;
            const char* tags;
        } rows[] = {
            {"2024-03-05 14:07", "拆补", "问财运", "求财", "今年财运如何", " 财运, 年运,,财运"},
            {"1650-07-08 23:30", "天乙", "旧宅", "风水", "宅可安否", ""},
            {"2001-01-01 00:00", "阴盘", "无类", "", "", "单"},
        };
        std::int64_t created = 1700000000000;
        for (const auto& r : rows) {
            q.reset();
            q.bindAll(r.moment, r.method, "astronomical", chartOf2024, r.title, r.category, r.question, "读", "应",
                      r.tags, created, created + 5);
            q.run();
            created += 1000;
        }
    }
    cases::detail::migrate(raw.db(), version);
    ASSERT_EQ(cases::detail::schemaVersion(raw.db()), version);
    // Files of versions 1 and 2 carry no mark; later ones do.
    ASSERT_EQ(raw.number("PRAGMA application_id"), version >= 3 ? cases::detail::ApplicationId : 0);
}

}  // namespace

TEST(Open, MigratesFromEveryEarlierVersionKeepingEveryCase) {
    for (int version = 0; version < cases::detail::SchemaVersion; ++version) {
        SCOPED_TRACE("from version " + std::to_string(version));
        Scratch scratch;
        const std::string path = scratch.file("cases.sqlite");
        buildVersion(path, version);
        auto library = openClean(path);
        ASSERT_TRUE(library);
        {
            Raw raw(path);
            EXPECT_EQ(cases::detail::schemaVersion(raw.db()), cases::detail::SchemaVersion);
            EXPECT_EQ(raw.number("PRAGMA application_id"), cases::detail::ApplicationId);
            EXPECT_EQ(raw.value("PRAGMA integrity_check"), "ok");
            EXPECT_EQ(raw.number("PRAGMA foreign_keys"), 0);  // a fresh raw connection; the library's has them on
        }
        if (version == 0) {
            EXPECT_EQ(caseCount(*library), 0);
            continue;
        }
        EXPECT_EQ(titles(*library), (std::vector<std::string>{"无类", "旧宅", "问财运"}));
        cases::CaseQuery q;
        q.text = "财运";
        const cases::CasePage found = *library->findCases(q);
        ASSERT_EQ(found.total, 1);
        const cases::CaseRecord r = *library->getCase(found.cases[0].id);
        EXPECT_EQ(r.title, "问财运");
        EXPECT_EQ(r.category, "求财");
        EXPECT_EQ(r.question, "今年财运如何");
        EXPECT_EQ(r.reading, "读");
        EXPECT_EQ(r.outcome, "应");
        EXPECT_EQ(r.outcomeDate, "");
        EXPECT_EQ(r.tags, (std::vector<std::string>{"财运", "年运"}));
        EXPECT_EQ(r.created, 1700000000000);
        EXPECT_EQ(r.modified, 1700000000005);
        EXPECT_EQ(r.chartJson, chartOf2024);
        EXPECT_TRUE(cases::recomputeCase(r).differences.empty());
        // Cases from before the rules were kept were charted by Beijing time.
        EXPECT_EQ(r.rules, place::TimeRules{});
        const cases::CasePage listed = *library->findCases({});
        for (const cases::CaseSummary& s : listed.cases) {
            EXPECT_FALSE(s.fault) << s.title;
            EXPECT_EQ(s.rules, place::TimeRules{}) << s.title;
        }
        // A category only the old file used joins the list; an empty one is none.
        EXPECT_EQ(library->categories()->back(), "风水");
        cases::CaseQuery byTag;
        byTag.tag = "单";
        EXPECT_EQ(titles(*library, byTag), std::vector<std::string>{"无类"});
        EXPECT_EQ(library->getCase(library->findCases(byTag)->cases[0].id)->category, "");
        // The migrated library takes new cases and edits.
        add(*library, draft("新案"));
        cases::CaseRecord edited = r;
        edited.outcomeDate = "2024-04-01";
        EXPECT_TRUE(library->updateCase(r.id, edited));
    }
}

TEST(Open, AMigrationThatCannotFinishChangesNothing) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    buildVersion(path, 1);
    {
        Raw raw(path);
        raw.exec("UPDATE cases SET method = '六壬' WHERE title = '旧宅'");  // the newer schema refuses it
    }
    const std::string before = bytesOf(path);
    const cases::OpenResult opened = cases::CaseLibrary::open(path);
    EXPECT_FALSE(opened.library);
    EXPECT_EQ(opened.error.kind, ErrorKind::Storage);
    EXPECT_EQ(opened.notice, "");
    Raw raw(path);
    EXPECT_EQ(cases::detail::schemaVersion(raw.db()), 1);
    EXPECT_EQ(raw.number("SELECT count(*) FROM cases"), 3);
    EXPECT_EQ(bytesOf(path).size(), before.size());
}

TEST(Open, LeavesAFileOfANewerProgramUntouched) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    {
        auto library = openClean(path);
        ASSERT_TRUE(library);
        add(*library, draft("kept"));
    }
    {
        Raw raw(path);
        raw.exec("PRAGMA user_version = " + std::to_string(cases::detail::SchemaVersion + 1));
    }
    const std::string before = bytesOf(path);
    const cases::OpenResult opened = cases::CaseLibrary::open(path);
    ASSERT_FALSE(opened.library);
    EXPECT_NE(opened.error.message.find("newer version"), std::string::npos) << opened.error.message;
    EXPECT_EQ(opened.error.kind, ErrorKind::Newer);
    EXPECT_EQ(opened.setAsidePath, "");
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(fileExists(path + "-wal"));
    EXPECT_FALSE(fileExists(path + "-shm"));
}

TEST(Open, SetsADamagedFileAsideUnchangedAndStartsAfresh) {
    Scratch scratch;
    const std::string garbage = scratch.file("garbage.sqlite");
    const std::string torn = scratch.file("torn.sqlite");
    std::string text;
    for (int i = 0; i < 200; ++i) text += "these are not the cases you are looking for\n";
    writeBytes(garbage, text);
    {
        auto library = openClean(torn);
        ASSERT_TRUE(library);
        for (int i = 0; i < 40; ++i) {
            cases::CaseDraft d = draft("case " + std::to_string(i));
            d.reading = std::string(300, 'r');
            add(*library, d);
        }
    }
    // Overwrite the middle of the file: b-tree pages lose their headers.
    std::string bytes = bytesOf(torn);
    ASSERT_GT(bytes.size(), 40000u);
    for (std::size_t i = 8192; i < bytes.size() - 8192; i += 4096) bytes.replace(i, 64, std::string(64, '\xA5'));
    writeBytes(torn, bytes);

    // A file that is no library at all is left as it is unless the user
    // agrees to move it aside (startAfresh); a library known by its mark
    // whose pages are damaged is moved aside at once.
    const cases::OpenResult refused = cases::CaseLibrary::open(garbage);
    EXPECT_FALSE(refused.library);
    EXPECT_EQ(refused.error.kind, ErrorKind::NotALibrary);
    EXPECT_EQ(bytesOf(garbage), text);
    for (const std::string& path : {garbage, torn}) {
        SCOPED_TRACE(path);
        const std::string damaged = bytesOf(path);
        cases::OpenResult opened =
            path == garbage ? cases::CaseLibrary::startAfresh(path) : cases::CaseLibrary::open(path);
        ASSERT_TRUE(opened.library) << opened.error.message;
        EXPECT_NE(opened.notice.find("damaged"), std::string::npos);
        EXPECT_NE(opened.notice.find(opened.setAsidePath), std::string::npos);
        EXPECT_EQ(bytesOf(opened.setAsidePath), damaged);
        EXPECT_EQ(caseCount(*opened.library), 0);
        add(*opened.library, draft("fresh"));
        opened.library.reset();
        auto again = openClean(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(titles(*again), std::vector<std::string>{"fresh"});
    }
    // Both damaged files are still there beside the fresh ones.
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path)) {
        const std::string name = entry.path().filename().string();
        setAside += name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    EXPECT_EQ(setAside, 2);
}

TEST(Open, RefusesPathsThatCannotHoldALibrary) {
    Scratch scratch;
    const struct {
        std::string path;
        ErrorKind kind;
    } bad[] = {
        {"", ErrorKind::BadInput},
        {scratch.path, ErrorKind::BadInput},
        {scratch.file("no/such/folder/cases.sqlite"), ErrorKind::BadInput},
    };
    for (const auto& b : bad) {
        const cases::OpenResult opened = cases::CaseLibrary::open(b.path);
        EXPECT_FALSE(opened.library) << b.path;
        EXPECT_EQ(opened.error.kind, b.kind) << b.path;
        EXPECT_FALSE(opened.error.message.empty());
    }
}

#ifdef _WIN32
// On Windows the default library is in the user's local application data,
// where Qt's GenericDataLocation puts it, with forward slashes.
TEST(Open, TheDefaultLibraryIsInTheLocalApplicationData) {
    const std::string path = cases::CaseLibrary::defaultPath();
    EXPECT_TRUE(path.ends_with("/qmpan/cases.sqlite")) << path;
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    EXPECT_NE(path.find("AppData/Local"), std::string::npos) << path;
}
#else
// The default library is where Qt's GenericDataLocation put it for earlier
// builds of qmpan and qmchart: $XDG_DATA_HOME, else ~/.local/share.
TEST(Open, TheDefaultLibraryIsTheSameForQmpanAndQmchart) {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "";
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data/elsewhere", 1);
    const std::string withXdg = cases::CaseLibrary::defaultPath();
    ::unsetenv("XDG_DATA_HOME");
    const std::string withHome = cases::CaseLibrary::defaultPath();
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_EQ(withXdg, "/data/elsewhere/qmpan/cases.sqlite");
    EXPECT_EQ(withHome, "/home/someone/.local/share/qmpan/cases.sqlite");
    EXPECT_TRUE(withHome.ends_with("/qmpan/cases.sqlite")) << withHome;
}
#endif

TEST(Open, TwoConnectionsSeeEachOthersCases) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    auto first = openClean(path);
    auto second = openClean(path);
    ASSERT_TRUE(first && second);
    add(*first, draft("from the first"));
    add(*second, draft("from the second"));
    EXPECT_EQ(titles(*first), (std::vector<std::string>{"from the second", "from the first"}));
    {
        Raw raw(path);
        EXPECT_EQ(raw.value("PRAGMA journal_mode"), "wal");
    }
}

TEST(Open, RemovedCasesLeaveNoChartTagOrTextBehind) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    auto library = openClean(path);
    ASSERT_TRUE(library);
    cases::CaseDraft d = draft("gone");
    d.question = "问题很长的一段话";
    d.tags = {"a", "b"};
    const std::int64_t gone = add(*library, d);
    add(*library, draft("kept"));
    ASSERT_TRUE(library->deleteCases({gone}));
    ASSERT_TRUE(library->commitDeletes());
    Raw raw(path);
    EXPECT_EQ(raw.number("SELECT count(*) FROM case_charts"), 1);
    EXPECT_EQ(raw.number("SELECT count(*) FROM case_tags"), 0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM case_text"), 1);
    EXPECT_EQ(raw.value("PRAGMA foreign_key_check"), "");
}

// Opening never changes a file that is not a case library: not a byte, no
// log files beside it, no switch to a write-ahead log. A library whose first
// page is destroyed cannot be told from such a file, and is left alone too.
TEST(Open, NeverChangesAFileThatIsNoLibrary) {
    Scratch scratch;
    const std::string destroyed = scratch.file("destroyed.sqlite");
    {
        auto library = openClean(destroyed);
        ASSERT_TRUE(library);
        add(*library, draft("kept"));
    }
    std::string bytes = bytesOf(destroyed);
    bytes.replace(0, 100, std::string(100, '\0'));
    writeBytes(destroyed, bytes);

    const auto sqliteFile = [&](const std::string& name, const std::vector<std::string>& statements) {
        const std::string path = scratch.file(name);
        Raw raw(path);
        for (const std::string& sql : statements) raw.exec(sql);
        return path;
    };
    const struct {
        std::string path;
        cases::Fault fault;
    } others[] = {
        {scratch.file("notes.txt"), cases::Fault::NotSqlite},
        {destroyed, cases::Fault::NotSqlite},
        {sqliteFile("notes.db", {"CREATE TABLE notes(body)", "INSERT INTO notes VALUES ('私人笔记')"}),
         cases::Fault::ForeignDatabase},
        {sqliteFile("wal.db", {"PRAGMA journal_mode = WAL", "CREATE TABLE notes(body)"}),
         cases::Fault::ForeignDatabase},
        {sqliteFile("marked.db", {"PRAGMA application_id = 1234", "CREATE TABLE cases(id)"}),
         cases::Fault::ForeignDatabase},
        // Our own tables' names in a file of another program.
        {sqliteFile("lookalike.db", {"CREATE TABLE cases(id, name)", "PRAGMA user_version = 1"}),
         cases::Fault::ForeignDatabase},
        {sqliteFile("later.db", {"CREATE TABLE cases(id)", "PRAGMA user_version = 7"}), cases::Fault::ForeignDatabase},
    };
    writeBytes(scratch.file("notes.txt"), "买菜：葱、姜、蒜\n");
    for (const auto& other : others) {
        SCOPED_TRACE(other.path);
        const std::string before = bytesOf(other.path);
        const cases::OpenResult opened = cases::CaseLibrary::open(other.path);
        EXPECT_FALSE(opened.library);
        EXPECT_EQ(opened.error.kind, ErrorKind::NotALibrary);
        EXPECT_EQ(opened.error.fault, other.fault);
        EXPECT_EQ(opened.error.path, other.path);
        EXPECT_NE(opened.error.message.find("left untouched"), std::string::npos) << opened.error.message;
        EXPECT_EQ(bytesOf(other.path), before);
        for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fileExists(other.path + suffix)) << suffix;
    }
    // An empty file is a new library.
    writeBytes(scratch.file("empty.sqlite"), "");
    EXPECT_TRUE(openClean(scratch.file("empty.sqlite")));
}

// A file that was no library is moved aside whole only when the user asks.
TEST(Open, StartsAfreshBesideAFileThatIsNoLibraryWhenAsked) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    writeBytes(path, "not a library\n");
    cases::OpenResult opened = cases::CaseLibrary::startAfresh(path);
    ASSERT_TRUE(opened.library) << opened.error.message;
    EXPECT_EQ(bytesOf(opened.setAsidePath), "not a library\n");
    EXPECT_NE(opened.notice.find(opened.setAsidePath), std::string::npos);
    add(*opened.library, draft("fresh"));
    opened.library.reset();
    // On a library, it opens it as open() does.
    const cases::OpenResult again = cases::CaseLibrary::startAfresh(path);
    ASSERT_TRUE(again.library);
    EXPECT_EQ(again.setAsidePath, "");
    EXPECT_EQ(titles(*again.library), std::vector<std::string>{"fresh"});
}

#ifndef _WIN32
// Linux paths are bytes: a file name that is no UTF-8 is used as it is.
TEST(Open, KeepsTheBytesOfThePath) {
    Scratch scratch;
    const std::string path = scratch.file("old\xe9.sqlite");
    {
        auto library = openClean(path);
        ASSERT_TRUE(library);
        add(*library, draft("t"));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"old\xe9.sqlite"});
}

// The notes are the user's alone: the library and its log files 0600, a
// folder made for it 0700, whatever the umask.
TEST(Open, NewLibrariesArePrivateWhateverTheUmask) {
    Scratch scratch;
    const ::mode_t umask = ::umask(0);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", scratch.file("data").c_str(), 1);
    cases::OpenResult opened = cases::CaseLibrary::openDefault();
    xdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(opened.library) << opened.error.message;
    add(*opened.library, draft("私"));
    const auto modeOf = [](const std::string& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? (info.st_mode & 07777) : 07777u;
    };
    const std::string path = opened.library->path();
    EXPECT_EQ(path, scratch.file("data/qmpan/cases.sqlite"));
    EXPECT_EQ(modeOf(scratch.file("data")), 0700u);
    EXPECT_EQ(modeOf(scratch.file("data/qmpan")), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(path + "-wal"), 0600u);
    EXPECT_EQ(modeOf(path + "-shm"), 0600u);
    ASSERT_TRUE(opened.library->exportToFile(scratch.file("export.json")));
    EXPECT_EQ(modeOf(scratch.file("export.json")), 0600u);
    ::umask(umask);
}

#endif

// A program that finds the new library's file being written by another one
// (as a second program making the same library does) waits for it instead
// of failing: SQLite refuses the switch to the write-ahead log at once then,
// without waiting by itself.
TEST(Open, WaitsForAnotherProgramMakingTheSameNewLibrary) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    writeBytes(path, "");
    Raw other(path);
    other.exec("BEGIN IMMEDIATE");
    std::thread finishing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    const cases::OpenResult opened = cases::CaseLibrary::open(path);
    finishing.join();
    ASSERT_TRUE(opened.library) << opened.error.message;
    add(*opened.library, draft("first"));
}
