// Saving, reading, editing, listing and deleting cases; the category list.
#include <gtest/gtest.h>

#include <algorithm>

#include "case_test_support.h"
#include "cases/case_json.h"
#include "cases/chart_check.h"
#include "cases/tag_text.h"
#include "sqlite_db.h"

using namespace casetest;
using cases::ErrorKind;

TEST(CaseLibrary, SavesEveryFieldAndTheChartOfTheMoment) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    cases::CaseDraft d = draft("  问财运\u3000", {2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan);
    d.calendarMode = calendar::CalendarMode::Formula;
    d.category = "求财";
    d.question = "今年财运如何";
    d.reading = "生门临乙，财可求";
    d.outcome = "三月得财";
    d.outcomeDate = "2024-4-1";
    d.tags = {" 财运", "年运", "财运", "", "  "};
    const std::int64_t id = add(*library, d);

    const cases::Result<cases::CaseRecord> r = library->getCase(id);
    ASSERT_TRUE(r) << r.error.message;
    EXPECT_EQ(r->id, id);
    EXPECT_EQ(r->moment, (calendar::CivilMoment{2024, 3, 5, 14, 7}));
    EXPECT_EQ(r->method, chart::ChartMethod::YinPan);
    EXPECT_EQ(r->calendarMode, calendar::CalendarMode::Formula);
    EXPECT_EQ(r->title, "问财运");
    EXPECT_EQ(r->category, "求财");
    EXPECT_EQ(r->question, "今年财运如何");
    EXPECT_EQ(r->reading, "生门临乙，财可求");
    EXPECT_EQ(r->outcome, "三月得财");
    EXPECT_EQ(r->outcomeDate, "2024-04-01");
    EXPECT_EQ(r->tags, (std::vector<std::string>{"财运", "年运"}));
    EXPECT_GT(r->created, 0);
    EXPECT_EQ(r->modified, r->created);
    const chart::Chart expected =
        chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan, calendar::CalendarMode::Formula});
    EXPECT_EQ(r->chartJson, cases::chartJsonOf(expected));

    // The same values come back after the file is closed and opened again.
    library.reset();
    library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const cases::Result<cases::CaseRecord> again = library->getCase(id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title, "问财运");
    EXPECT_EQ(again->tags, r->tags);
    EXPECT_EQ(again->chartJson, r->chartJson);
}

TEST(CaseLibrary, RefusesABadDraftAndSavesNothing) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    struct Bad {
        const char* what;
        void (*spoil)(cases::CaseDraft&);
        const char* message;
    };
    const Bad bad[] = {
        {"empty title", [](cases::CaseDraft& d) { d.title = ""; }, "title"},
        {"blank title", [](cases::CaseDraft& d) { d.title = " \u3000 "; }, "title"},
        {"two-line title", [](cases::CaseDraft& d) { d.title = "a\nb"; }, "one line"},
        {"29 Feb 2023", [](cases::CaseDraft& d) { d.moment = {2023, 2, 29, 10, 0}; }, "2023-02-29"},
        {"1582 gap", [](cases::CaseDraft& d) { d.moment = {1582, 10, 10, 10, 0}; }, "1582-10-10"},
        {"year 99", [](cases::CaseDraft& d) { d.moment = {99, 12, 31, 10, 0}; }, "outside 100..9999"},
        {"hour 24", [](cases::CaseDraft& d) { d.moment = {2024, 3, 5, 24, 0}; }, "does not exist"},
        {"comma in tag", [](cases::CaseDraft& d) { d.tags = {"a,b"}; }, "comma"},
        {"bad outcome date", [](cases::CaseDraft& d) { d.outcomeDate = "2024-02-30"; }, "outcome date"},
        {"outcome date with time", [](cases::CaseDraft& d) { d.outcomeDate = "2024-02-03 10:00"; }, "outcome date"},
        {"unknown category", [](cases::CaseDraft& d) { d.category = "风水"; }, "求财 婚姻"},
    };
    for (const Bad& b : bad) {
        cases::CaseDraft d = draft("t");
        b.spoil(d);
        const cases::Result<std::int64_t> id = library->addCase(d);
        ASSERT_FALSE(id) << b.what;
        EXPECT_EQ(id.error.kind, ErrorKind::BadInput) << b.what;
        EXPECT_NE(id.error.message.find(b.message), std::string::npos) << b.what << ": " << id.error.message;
    }
    EXPECT_EQ(caseCount(*library), 0);
}

TEST(CaseLibrary, EditingKeepsTheStoredChartUnlessTheMomentChanges) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::int64_t id = add(*library, draft("first"));
    const cases::CaseRecord before = *library->getCase(id);

    cases::CaseDraft notes = before;
    notes.reading = "读盘";
    notes.tags = {"新"};
    ASSERT_TRUE(library->updateCase(id, notes));
    const cases::CaseRecord edited = *library->getCase(id);
    EXPECT_EQ(edited.reading, "读盘");
    EXPECT_EQ(edited.tags, std::vector<std::string>{"新"});
    EXPECT_EQ(edited.chartJson, before.chartJson);
    EXPECT_EQ(edited.created, before.created);
    EXPECT_GE(edited.modified, before.modified);

    cases::CaseDraft moved = edited;
    moved.moment = {2025, 1, 1, 8, 0};
    ASSERT_TRUE(library->updateCase(id, moved));
    const cases::CaseRecord recomputed = *library->getCase(id);
    EXPECT_EQ(recomputed.chartJson,
              cases::chartJsonOf(chart::computeChart({{2025, 1, 1, 8, 0}, chart::ChartMethod::ChaiBu})));

    const cases::Status missing = library->updateCase(id + 100, notes);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error.kind, ErrorKind::NotFound);
    cases::CaseDraft untitled = edited;
    untitled.title = "";
    EXPECT_EQ(library->updateCase(id, untitled).error.kind, ErrorKind::BadInput);
    EXPECT_EQ(library->getCase(id)->title, "first");
}

TEST(CaseLibrary, ListsNewestFirstInPagesWithTheTotal) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    add(*library, draft("b", {2020, 5, 1, 0, 0}));
    add(*library, draft("a", {2024, 5, 1, 0, 0}));
    add(*library, draft("d", {2022, 5, 1, 0, 0}));
    add(*library, draft("c", {1900, 5, 1, 0, 0}));
    add(*library, draft("e", {2021, 5, 1, 0, 0}));
    EXPECT_EQ(titles(*library), (std::vector<std::string>{"e", "c", "d", "a", "b"}));

    cases::CaseQuery page;
    page.offset = 1;
    page.limit = 2;
    const cases::Result<cases::CasePage> second = library->findCases(page);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->total, 5);
    ASSERT_EQ(second->cases.size(), 2u);
    EXPECT_EQ(second->cases[0].title, "c");
    EXPECT_EQ(second->cases[1].title, "d");

    cases::CaseQuery byMoment;
    byMoment.order = cases::CaseOrder::Moment;
    byMoment.descending = false;
    EXPECT_EQ(titles(*library, byMoment), (std::vector<std::string>{"c", "b", "e", "d", "a"}));
    cases::CaseQuery byTitle;
    byTitle.order = cases::CaseOrder::Title;
    EXPECT_EQ(titles(*library, byTitle), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
}

TEST(CaseLibrary, FiltersByCategoryMethodTagAndDateRange) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    cases::CaseDraft a = draft("a", {2024, 3, 1, 0, 0});
    a.category = "求财";
    a.tags = {"x"};
    cases::CaseDraft b = draft("b", {2024, 3, 31, 23, 59}, chart::ChartMethod::TianYi);
    b.category = "求财";
    cases::CaseDraft c = draft("c", {2024, 4, 1, 0, 0}, chart::ChartMethod::TianYi);
    c.category = "婚姻";
    c.tags = {"x", "y"};
    for (const auto& d : {a, b, c}) add(*library, d);

    const auto with = [&](auto set) {
        cases::CaseQuery q;
        set(q);
        std::vector<std::string> t = titles(*library, q);
        std::sort(t.begin(), t.end());
        return t;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(with([](cases::CaseQuery& q) { q.category = "求财"; }), (V{"a", "b"}));
    EXPECT_EQ(with([](cases::CaseQuery& q) { q.method = chart::ChartMethod::TianYi; }), (V{"b", "c"}));
    EXPECT_EQ(with([](cases::CaseQuery& q) { q.tag = "x"; }), (V{"a", "c"}));
    EXPECT_EQ(with([](cases::CaseQuery& q) { q.tag = "y"; }), (V{"c"}));
    // The range holds both of its ends.
    EXPECT_EQ(with([](cases::CaseQuery& q) {
                  q.from = calendar::CivilMoment{2024, 3, 1, 0, 0};
                  q.to = calendar::CivilMoment{2024, 3, 31, 23, 59};
              }),
              (V{"a", "b"}));
    EXPECT_EQ(with([](cases::CaseQuery& q) { q.from = calendar::CivilMoment{2024, 3, 1, 0, 1}; }), (V{"b", "c"}));
    EXPECT_EQ(with([](cases::CaseQuery& q) {
                  q.category = "求财";
                  q.method = chart::ChartMethod::TianYi;
              }),
              (V{"b"}));
}

TEST(CaseLibrary, DeletingCanBeUndoneUntilCommitted) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    auto library = openClean(path);
    ASSERT_TRUE(library);
    cases::CaseDraft kept = draft("kept");
    kept.tags = {"t1"};
    cases::CaseDraft gone1 = draft("gone one");
    gone1.question = "婚姻可成";
    gone1.tags = {"t2"};
    add(*library, kept);
    const std::int64_t g1 = add(*library, gone1);
    const std::int64_t g2 = add(*library, draft("gone two"));

    ASSERT_TRUE(library->deleteCases({g1, g2}));
    EXPECT_EQ(titles(*library), std::vector<std::string>{"kept"});
    EXPECT_EQ(library->getCase(g1).error.kind, ErrorKind::NotFound);
    EXPECT_EQ(*library->tags(), std::vector<std::string>{"t1"});
    EXPECT_EQ(library->exportJson()->find("gone one"), std::string::npos);
    cases::CaseQuery search;
    search.text = "婚姻";
    EXPECT_TRUE(titles(*library, search).empty());

    ASSERT_TRUE(library->undoDelete({g1}));
    EXPECT_EQ(titles(*library, search), std::vector<std::string>{"gone one"});
    EXPECT_EQ(library->getCase(g1)->tags, std::vector<std::string>{"t2"});

    // A pending delete outlives the program: hidden after reopening, and
    // still to be undone.
    library.reset();
    library = openClean(path);
    ASSERT_TRUE(library);
    EXPECT_EQ(caseCount(*library), 2);
    ASSERT_TRUE(library->deleteCases({g1}));
    ASSERT_TRUE(library->commitDeletes());
    const cases::Status late = library->undoDelete({g1, g2});
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error.kind, ErrorKind::NotFound);
    EXPECT_EQ(titles(*library), std::vector<std::string>{"kept"});
    EXPECT_TRUE(titles(*library, search).empty());

    // Deleting what is not there deletes nothing.
    const cases::Status missing = library->deleteCases({g1, 1});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error.kind, ErrorKind::NotFound);
    EXPECT_EQ(titles(*library), std::vector<std::string>{"kept"});
    EXPECT_EQ(library->deleteCases({}).error.kind, ErrorKind::BadInput);
}

TEST(CaseLibrary, CategoryListCanBeEditedAndItsCasesFollow) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    EXPECT_EQ(*library->categories(),
              (std::vector<std::string>{"求财", "婚姻", "疾病", "出行", "官司", "失物", "考试", "其他"}));

    ASSERT_TRUE(library->addCategory(" 风水 "));
    EXPECT_EQ(library->categories()->back(), "风水");
    EXPECT_EQ(library->addCategory("风水").error.kind, ErrorKind::BadInput);
    EXPECT_EQ(library->addCategory("  ").error.kind, ErrorKind::BadInput);

    cases::CaseDraft d = draft("宅");
    d.category = "风水";
    const std::int64_t id = add(*library, d);
    ASSERT_TRUE(library->renameCategory("风水", "宅运"));
    EXPECT_EQ(library->getCase(id)->category, "宅运");
    EXPECT_EQ(library->categories()->back(), "宅运");
    EXPECT_EQ(library->renameCategory("宅运", "求财").error.kind, ErrorKind::BadInput);
    EXPECT_EQ(library->renameCategory("没有", "别的").error.kind, ErrorKind::NotFound);

    ASSERT_TRUE(library->removeCategory("宅运"));
    EXPECT_EQ(library->getCase(id)->category, "");
    EXPECT_EQ(library->removeCategory("宅运").error.kind, ErrorKind::NotFound);
    EXPECT_EQ(library->addCase(d).error.kind, ErrorKind::BadInput);
}

// The form and `qmchart case add --tags` read a line of tags the same way.
TEST(TagText, SplitsAtEverySeparatorUsersType) {
    using V = std::vector<std::string>;
    const std::pair<const char*, V> rows[] = {
        {"财运,年运", {"财运", "年运"}},
        {"财运，年运、事业；健康;考试", {"财运", "年运", "事业", "健康", "考试"}},
        {"  财运 \t年运\u3000事业  ", {"财运", "年运", "事业"}},
        {",,，", {}},
        {"", {}},
        {"a,b c", {"a", "b", "c"}},
    };
    for (const auto& [text, tags] : rows) EXPECT_EQ(cases::tagsFromText(text), tags) << text;
}

// Every text a case keeps must be UTF-8; the field at fault is named.
TEST(CaseLibrary, RefusesTextThatIsNoUtf8InEveryField) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::string bad =
        "bad\xff"
        "byte";
    const std::pair<const char*, void (*)(cases::CaseDraft&, const std::string&)> fields[] = {
        {"title", [](cases::CaseDraft& d, const std::string& t) { d.title = t; }},
        {"category", [](cases::CaseDraft& d, const std::string& t) { d.category = t; }},
        {"question", [](cases::CaseDraft& d, const std::string& t) { d.question = t; }},
        {"reading", [](cases::CaseDraft& d, const std::string& t) { d.reading = t; }},
        {"outcome", [](cases::CaseDraft& d, const std::string& t) { d.outcome = t; }},
        {"outcomeDate", [](cases::CaseDraft& d, const std::string& t) { d.outcomeDate = t; }},
        {"tags",
         [](cases::CaseDraft& d, const std::string& t) {
             d.tags = {"ok", t};
         }},
    };
    for (const auto& [field, spoil] : fields) {
        // A stray continuation byte, a truncated character, an overlong form
        // and an encoded surrogate.
        for (const std::string& text :
             {bad, std::string("财\xe8\xb4"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80")}) {
            cases::CaseDraft d = draft("t");
            spoil(d, text);
            const cases::Result<std::int64_t> id = library->addCase(d);
            ASSERT_FALSE(id) << field;
            EXPECT_EQ(id.error.fault, cases::Fault::NotUtf8) << field << ": " << id.error.message;
            EXPECT_EQ(id.error.field, field);
            EXPECT_NE(id.error.message.find(std::string("the ") + field + " is not valid UTF-8"), std::string::npos)
                << id.error.message;
        }
    }
    EXPECT_EQ(library->addCategory(bad).error.fault, cases::Fault::NotUtf8);
    EXPECT_EQ(caseCount(*library), 0);
}

// A stored case whose moment or method this program cannot read (written
// by another one) is reported as such, never read as some other case.
TEST(CaseLibrary, ReportsAStoredMomentOrMethodItCannotRead) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    auto library = openClean(path);
    ASSERT_TRUE(library);
    const std::int64_t method = add(*library, draft("六壬的案"));
    const std::int64_t moment = add(*library, draft("坏时间"));
    const std::int64_t fine = add(*library, draft("好案"));
    {
        const cases::detail::Database raw(path, cases::detail::Database::Mode::ReadWrite);
        raw.exec(("UPDATE cases SET method = '六壬' WHERE id = " + std::to_string(method)).c_str());
        raw.exec(("UPDATE cases SET moment = '2023-02-29 10:00' WHERE id = " + std::to_string(moment)).c_str());
    }
    const struct {
        std::int64_t id;
        const char* field;
        const char* value;
    } unreadable[] = {{method, "method", "六壬"}, {moment, "moment", "2023-02-29 10:00"}};
    for (const auto& u : unreadable) {
        const cases::Result<cases::CaseRecord> record = library->getCase(u.id);
        ASSERT_FALSE(record) << u.field;
        EXPECT_EQ(record.error.kind, ErrorKind::Unreadable);
        EXPECT_EQ(record.error.caseId, u.id);
        EXPECT_EQ(record.error.field, u.field);
        EXPECT_EQ(record.error.value, u.value);
    }
    // The list shows them, marked; the others as ever.
    const cases::CasePage page = *library->findCases({});
    ASSERT_EQ(page.cases.size(), 3u);
    for (const cases::CaseSummary& s : page.cases) {
        EXPECT_EQ(s.fault.has_value(), s.id != fine) << s.title;
        if (s.fault) {
            EXPECT_EQ(s.fault->kind, ErrorKind::Unreadable);
            EXPECT_TRUE(cases::summaryToJson(s)[s.fault->field].is_null()) << s.title;
        }
    }
    EXPECT_EQ(library->exportJson().error.kind, ErrorKind::Unreadable);
    EXPECT_TRUE(library->exportJson({fine}));
}
