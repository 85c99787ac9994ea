// Opening a library: migrations from every earlier schema, files written by a
// newer program, damaged files, and paths that cannot hold a library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

#include "case_test_support.h"
#include "cases/chart_check.h"
#include "library_impl.h"
#include "schema.h"
#include "sql_support.h"

using namespace casetest;
using cases::ErrorKind;

namespace {

QByteArray bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A raw connection for building and inspecting files around the library.
struct Raw {
    explicit Raw(const std::string& path) : connection(path, false) { connection.open(); }
    const QSqlDatabase& db() const { return connection.db(); }
    void exec(const QString& sql) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant value(const char* sql) const { return cases::detail::scalar(db(), sql); }
    cases::detail::Connection connection;
};

const std::string chartOf2024 =
    cases::chartJsonOf(chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu}));

// Files as each earlier schema version left them, with the cases a user had.
// Files of version 2 on hold the same cases, brought up from version 1.
void buildVersion(const std::string& path, int version) {
    Raw raw(path);
    cases::detail::migrate(raw.db(), std::min(version, 1));
    ASSERT_EQ(cases::detail::schemaVersion(raw.db()), std::min(version, 1));
    if (version >= 1) {
        QSqlQuery q(raw.db());
        ASSERT_TRUE(q.prepare("INSERT INTO cases (moment, method, calendar_mode, chart_json, title, category, "
                              "question, reading, outcome, tags, created, modified) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
        qint64 created = 1700000000000;
        for (const auto& r : rows) {
            for (const QVariant& v :
                 {QVariant(r.moment), QVariant(r.method), QVariant("astronomical"), QVariant(chartOf2024.c_str()),
                  QVariant(r.title), QVariant(r.category), QVariant(r.question), QVariant("读"), QVariant("应"),
                  QVariant(r.tags), QVariant(created), QVariant(created + 5)}) {
                q.addBindValue(v);
            }
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            created += 1000;
        }
    }
    cases::detail::migrate(raw.db(), version);
    ASSERT_EQ(cases::detail::schemaVersion(raw.db()), version);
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
            EXPECT_EQ(raw.value("PRAGMA integrity_check").toString(), "ok");
            EXPECT_EQ(raw.value("PRAGMA foreign_keys").toInt(), 0);  // a fresh raw connection; the library's has them on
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
    const QByteArray before = bytesOf(path);
    const cases::OpenResult opened = cases::CaseLibrary::open(path);
    EXPECT_FALSE(opened.library);
    EXPECT_EQ(opened.error.kind, ErrorKind::Storage);
    EXPECT_EQ(opened.notice, "");
    Raw raw(path);
    EXPECT_EQ(cases::detail::schemaVersion(raw.db()), 1);
    EXPECT_EQ(raw.value("SELECT count(*) FROM cases").toInt(), 3);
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
        raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(cases::detail::SchemaVersion + 1));
    }
    const QByteArray before = bytesOf(path);
    const cases::OpenResult opened = cases::CaseLibrary::open(path);
    ASSERT_FALSE(opened.library);
    EXPECT_NE(opened.error.message.find("newer version"), std::string::npos) << opened.error.message;
    EXPECT_EQ(opened.setAsidePath, "");
    EXPECT_EQ(bytesOf(path), before);
}

TEST(Open, SetsADamagedFileAsideUnchangedAndStartsAfresh) {
    Scratch scratch;
    const std::string garbage = scratch.file("garbage.sqlite");
    const std::string torn = scratch.file("torn.sqlite");
    writeBytes(garbage, QByteArray("these are not the cases you are looking for\n").repeated(200));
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
    QByteArray bytes = bytesOf(torn);
    ASSERT_GT(bytes.size(), 40000);
    for (int i = 8192; i < bytes.size() - 8192; i += 4096) bytes.replace(i, 64, QByteArray(64, '\xA5'));
    writeBytes(torn, bytes);

    for (const std::string& path : {garbage, torn}) {
        SCOPED_TRACE(path);
        const QByteArray damaged = bytesOf(path);
        cases::OpenResult opened = cases::CaseLibrary::open(path);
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
    for (const QString& name : QDir(scratch.dir.path()).entryList({"*.damaged-*"}, QDir::Files)) {
        setAside += !name.endsWith("-wal") && !name.endsWith("-shm");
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
        {scratch.dir.path().toStdString(), ErrorKind::BadInput},
        {scratch.file("no/such/folder/cases.sqlite"), ErrorKind::BadInput},
    };
    for (const auto& b : bad) {
        const cases::OpenResult opened = cases::CaseLibrary::open(b.path);
        EXPECT_FALSE(opened.library) << b.path;
        EXPECT_EQ(opened.error.kind, b.kind) << b.path;
        EXPECT_FALSE(opened.error.message.empty());
    }
}

// qmpan names its organisation and application, qmchart only the
// application; both must find the same default file.
TEST(Open, TheDefaultLibraryIsTheSameForQmpanAndQmchart) {
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("qmpan"));
    QCoreApplication::setOrganizationName(QString());
    const std::string asQmchart = cases::CaseLibrary::defaultPath();
    QCoreApplication::setOrganizationName(QStringLiteral("qmpan"));
    const std::string asQmpan = cases::CaseLibrary::defaultPath();
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    EXPECT_EQ(asQmpan, asQmchart);
    EXPECT_TRUE(QString::fromStdString(asQmpan).endsWith(QStringLiteral("/qmpan/cases.sqlite"))) << asQmpan;
}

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
        EXPECT_EQ(raw.value("PRAGMA journal_mode").toString(), "wal");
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
    EXPECT_EQ(raw.value("SELECT count(*) FROM case_charts").toInt(), 1);
    EXPECT_EQ(raw.value("SELECT count(*) FROM case_tags").toInt(), 0);
    EXPECT_EQ(raw.value("SELECT count(*) FROM case_text").toInt(), 1);
    EXPECT_EQ(raw.value("PRAGMA foreign_key_check").toString(), "");
}
