// Export and import: a round trip keeps every field and the stored chart;
// duplicates are skipped; a malformed file is refused whole.
#include <gtest/gtest.h>

#include <QFile>

#include <nlohmann/json.hpp>

#include "case_test_support.h"
#include "cases/chart_check.h"

using namespace casetest;
using cases::ErrorKind;
using nlohmann::ordered_json;

namespace {

std::string document(const std::string& casesJson) {
    return R"({"format": "qmpan-cases", "version": 1, "cases": )" + casesJson + "}";
}

const char* const goodCase = R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "good"})";

}  // namespace

TEST(Transfer, RoundTripKeepsEveryFieldAndTheStoredChart) {
    Scratch scratch;
    auto from = openClean(scratch.file("from.sqlite"));
    auto to = openClean(scratch.file("to.sqlite"));
    ASSERT_TRUE(from && to);
    ASSERT_TRUE(from->addCategory("风水"));
    cases::CaseDraft d = draft("宅运", {1650, 7, 8, 23, 30}, chart::ChartMethod::TianYi);
    d.calendarMode = calendar::CalendarMode::Formula;
    d.category = "风水";
    d.question = "问\"宅\"\n第二行";
    d.reading = "读";
    d.outcome = "应";
    d.outcomeDate = "1650-08-01";
    d.tags = {"宅", "旧案"};
    const std::int64_t id = add(*from, d);
    add(*from, draft("second"));

    const std::string path = scratch.file("export.json");
    ASSERT_TRUE(from->exportToFile(path));
    const cases::Result<cases::ImportReport> report = to->importFile(path);
    ASSERT_TRUE(report) << report.error.message;
    EXPECT_EQ(report->addedIds.size(), 2u);
    EXPECT_TRUE(report->skippedTitles.empty());

    const cases::CaseRecord original = *from->getCase(id);
    cases::CaseQuery q;
    q.text = "宅运";
    const cases::CasePage found = *to->findCases(q);
    ASSERT_EQ(found.total, 1);
    const cases::CaseRecord copy = *to->getCase(found.cases[0].id);
    EXPECT_EQ(copy.moment, original.moment);
    EXPECT_EQ(copy.method, original.method);
    EXPECT_EQ(copy.calendarMode, original.calendarMode);
    EXPECT_EQ(copy.title, original.title);
    EXPECT_EQ(copy.category, "风水");
    EXPECT_EQ(copy.question, original.question);
    EXPECT_EQ(copy.reading, original.reading);
    EXPECT_EQ(copy.outcome, original.outcome);
    EXPECT_EQ(copy.outcomeDate, original.outcomeDate);
    EXPECT_EQ(copy.tags, original.tags);
    EXPECT_EQ(copy.created, original.created);
    EXPECT_EQ(copy.modified, original.modified);
    EXPECT_EQ(ordered_json::parse(copy.chartJson), ordered_json::parse(original.chartJson));
    EXPECT_EQ(to->categories()->back(), "风水");
    // The library's pages show oldest-first export order newest first.
    EXPECT_EQ(titles(*to), (std::vector<std::string>{"second", "宅运"}));
}

TEST(Transfer, ImportKeepsTheChartOfTheFileAndComputesAMissingOne) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    ordered_json stored = ordered_json::parse(
        cases::chartJsonOf(chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu})));
    stored["palaces"]["坎"]["star"] = "天心";
    ordered_json entry = ordered_json::parse(goodCase);
    entry["chart"] = stored;
    const std::string text = document("[" + entry.dump() + R"(, {"moment": "2024-03-05 14:07", "method": "阴盘",
                                      "title": "no chart", "chart": null}])");
    const cases::Result<cases::ImportReport> report = library->importJson(text);
    ASSERT_TRUE(report) << report.error.message;
    ASSERT_EQ(report->addedIds.size(), 2u);

    const cases::CaseRecord kept = *library->getCase(report->addedIds[0]);
    const cases::ChartCheck check = cases::recomputeCase(kept);
    ASSERT_EQ(check.differences.size(), 1u);
    EXPECT_EQ(check.differences[0].path, "/palaces/坎/star");
    EXPECT_EQ(check.differences[0].stored, "\"天心\"");

    const cases::CaseRecord computed = *library->getCase(report->addedIds[1]);
    EXPECT_TRUE(cases::recomputeCase(computed).differences.empty());
}

TEST(Transfer, ImportSkipsDuplicatesAndSaysSo) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    add(*library, draft("good"));
    const std::string text = document(std::string("[") + goodCase + "," +
                                      R"({"moment": "2024-03-05 14:07", "method": "阴盘", "title": "good"},
                                         {"moment": "2024-03-05 14:08", "method": "拆补", "title": "good"},
                                         {"moment": "2024-03-05 14:08", "method": "chaibu", "title": " good "}])");
    const cases::Result<cases::ImportReport> report = library->importJson(text);
    ASSERT_TRUE(report) << report.error.message;
    EXPECT_EQ(report->addedIds.size(), 2u);  // another method; another minute
    EXPECT_EQ(report->skippedTitles, (std::vector<std::string>{"good", "good"}));
    EXPECT_EQ(caseCount(*library), 3);

    const cases::Result<cases::ImportReport> again = library->importJson(text);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->addedIds.empty());
    EXPECT_EQ(again->skippedTitles.size(), 4u);
}

TEST(Transfer, MalformedFileIsRefusedWholeWithItsFaultNamed) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    add(*library, draft("already there"));
    const std::string good = std::string(goodCase) + ", ";
    const std::pair<std::string, const char*> bad[] = {
        {"{\"format\": \"qmpan-cases\", ", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "holds a list"},
        {R"({"format": "other", "version": 1, "cases": []})", "no qmpan case export"},
        {R"({"version": 1, "cases": []})", "no qmpan case export"},
        {R"({"format": "qmpan-cases", "version": 2, "cases": []})", "unknown format version 2"},
        {R"({"format": "qmpan-cases", "version": "1", "cases": []})", "\"version\" must be a whole number, not a text"},
        {R"({"format": "qmpan-cases", "version": 1.5, "cases": []})", "\"version\" must be a whole number"},
        {R"({"format": "qmpan-cases", "version": 1})", "\"cases\" must be a list and is missing"},
        {R"({"format": "qmpan-cases", "version": 1, "cases": {}})", "\"cases\" must be a list, not an object"},
        {document("[" + good + "7]"), "case 2: must be an object, not a number"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": 5}])"),
         "case 2: \"title\" must be a text, not a number"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补"}])"), "case 2: \"title\" is missing"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": " "}])"),
         "case 2: a case needs a title"},
        {document(R"([{"method": "拆补", "title": "t"}])"), "case 1: \"moment\" is missing"},
        {document(R"([{"moment": 202403051407, "method": "拆补", "title": "t"}])"),
         "case 1: \"moment\" must be a text, not a number"},
        {document("[" + good + R"({"moment": "0099-12-31 10:00", "method": "拆补", "title": "t"}])"),
         "case 2: moment \"0099-12-31 10:00\": year 99 is outside 100..9999"},
        {document("[" + good + R"({"moment": "10000-01-01 00:00", "method": "拆补", "title": "t"}])"),
         "case 2: moment \"10000-01-01 00:00\": not a date"},
        {document("[" + good + R"({"moment": "2023-02-29 10:00", "method": "拆补", "title": "t"}])"),
         "no such date: 2023-02-29"},
        {document("[" + good + R"({"moment": "1582-10-10 10:00", "method": "拆补", "title": "t"}])"),
         "no such date: 1582-10-10"},
        {document("[" + good + R"({"moment": "2024-03-05 25:00", "method": "拆补", "title": "t"}])"),
         "no such time: 25:00"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "六壬", "title": "t"}])"),
         "case 2: unknown method \"六壬\""},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "calendarMode": "lunar", "title": "t"}])"),
         "unknown calendar mode \"lunar\""},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "tags": "a,b"}])"),
         "\"tags\" must be a list of texts, not a text"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "tags": ["a", 1]}])"),
         "\"tags\" must hold texts only, not a number"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "tags": ["a,b"]}])"),
         "contains a comma"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "outcomeDate": "2024-13-01"}])"),
         "case 2: the outcome date \"2024-13-01\" is no date"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "created": "yesterday"}])"),
         "\"created\" is no ISO 8601 time"},
        {document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "chart": "{}"}])"),
         "\"chart\" must be an object, not a text"},
    };
    for (const auto& [text, message] : bad) {
        const cases::Result<cases::ImportReport> report = library->importJson(text);
        ASSERT_FALSE(report) << text;
        EXPECT_EQ(report.error.kind, ErrorKind::BadInput) << text;
        EXPECT_NE(report.error.message.find(message), std::string::npos) << text << "\n -> " << report.error.message;
    }
    // Nothing of any of them came in, not even the good cases before the fault.
    EXPECT_EQ(titles(*library), std::vector<std::string>{"already there"});
}

TEST(Transfer, ExportsAChoiceOrEverythingAndNamesFileFaults) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::int64_t a = add(*library, draft("a"));
    add(*library, draft("b"));
    const ordered_json chosen = ordered_json::parse(*library->exportJson({a}));
    EXPECT_EQ(chosen["format"], "qmpan-cases");
    EXPECT_EQ(chosen["version"], 1);
    ASSERT_EQ(chosen["cases"].size(), 1u);
    EXPECT_EQ(chosen["cases"][0]["title"], "a");
    EXPECT_EQ(ordered_json::parse(*library->exportJson())["cases"].size(), 2u);
    EXPECT_EQ(library->exportJson({a, 999}).error.kind, ErrorKind::NotFound);

    const cases::Status noFolder = library->exportToFile(scratch.file("missing/export.json"));
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error.kind, ErrorKind::BadInput);
    const cases::Result<cases::ImportReport> noFile = library->importFile(scratch.file("missing.json"));
    ASSERT_FALSE(noFile);
    EXPECT_EQ(noFile.error.kind, ErrorKind::BadInput);
    EXPECT_NE(noFile.error.message.find("cannot read"), std::string::npos);

    // A file import names the file with the fault.
    QFile broken(QString::fromStdString(scratch.file("broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"qmpan-cases\", \"version\": 9, \"cases\": []}");
    broken.close();
    const cases::Result<cases::ImportReport> nine = library->importFile(scratch.file("broken.json"));
    ASSERT_FALSE(nine);
    EXPECT_NE(nine.error.message.find("broken.json: unknown format version 9"), std::string::npos) << nine.error.message;
}
