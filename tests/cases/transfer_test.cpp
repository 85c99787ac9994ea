// Export and import: a round trip keeps every field and the stored chart;
// duplicates are skipped; a malformed file is refused whole.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <utility>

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
        {R"({"format": "qmpan-cases", "version": 3, "cases": []})", "unknown format version 3"},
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
    writeBytes(scratch.file("broken.json"), "{\"format\": \"qmpan-cases\", \"version\": 9, \"cases\": []}");
    const cases::Result<cases::ImportReport> nine = library->importFile(scratch.file("broken.json"));
    ASSERT_FALSE(nine);
    EXPECT_NE(nine.error.message.find("broken.json: unknown format version 9"), std::string::npos) << nine.error.message;
}

// Export writes regular files only: a folder, a device or a pipe at the path
// is refused with the path named, and left as it was.
TEST(Transfer, ExportReplacesRegularFilesOnly) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    add(*library, draft("a"));
#ifdef _WIN32
    // A folder; Windows has no pipes or devices in its folders.
    for (const std::string& path : {scratch.path}) {
#else
    const std::string pipe = scratch.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/null"), scratch.path}) {
#endif
        SCOPED_TRACE(path);
        const cases::Status written = library->exportToFile(path);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error.kind, ErrorKind::BadInput);
        EXPECT_EQ(written.error.fault, cases::Fault::NotAFile);
        EXPECT_NE(written.error.message.find(path), std::string::npos) << written.error.message;
    }
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
#endif

    // A regular file is replaced whole.
    const std::string file = scratch.file("old.json");
    writeBytes(file, "older text");
    ASSERT_TRUE(library->exportToFile(file));
    EXPECT_EQ(ordered_json::parse(bytesOf(file))["cases"].size(), 1u);
}

// A hostile import file is refused whole, with its fault named, and without
// the program running out of stack or memory.
TEST(Transfer, RefusesHostileImportFilesWhole) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepChart =
        document(R"([{"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "chart": {"a": )" + deep + "}}]");
    const struct {
        std::string text;
        cases::Fault fault;
        std::size_t caseNumber;
        const char* field;
        const char* message;
    } bad[] = {
        {document(R"([{"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "n": 1e999999}])"),
         cases::Fault::NumberOutOfRange, 1, "n", "case 1: a number in the file is too large or too small"},
        {R"({"format": "qmpan-cases", "version": -1e400, "cases": []})", cases::Fault::NumberOutOfRange, 0, "", ""},
        {deep, cases::Fault::TooDeep, 0, "", "more than 64 levels deep"},
        {deepChart, cases::Fault::TooDeep, 1, "chart", "case 1: the file nests"},
        {document("[" + std::string(goodCase) + R"(, {"moment": "2024-03-05 14:07", "method": "拆补", "title": "bad)" +
                  "\xff" + R"(byte"}])"),
         cases::Fault::NotUtf8, 2, "title", "case 2: \"title\" is not valid UTF-8 text"},
        {document(R"([{"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "tags": ["ok", "\udc00"]}])"),
         cases::Fault::NotUtf8, 1, "tags", "case 1: \"tags\" is not valid UTF-8"},
        {document(R"([{"moment": "2024-03-05 14:07", "method": "拆补", "title": 5}])"), cases::Fault::WrongType, 1,
         "title", "case 1: \"title\" must be a text, not a number"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text.substr(0, 120));
        const cases::Result<cases::ImportReport> report = library->importJson(b.text);
        ASSERT_FALSE(report);
        EXPECT_EQ(report.error.kind, ErrorKind::BadInput);
        EXPECT_EQ(report.error.fault, b.fault);
        EXPECT_EQ(report.error.caseNumber, b.caseNumber);
        EXPECT_EQ(report.error.field, b.field);
        EXPECT_NE(report.error.message.find(b.message), std::string::npos) << report.error.message;
    }

    // Files beyond the cap are not read past it: a sparse file that claims
    // more, and a device that never ends.
    const std::string large = scratch.file("large.json");
    writeBytes(large, "");
    std::filesystem::resize_file(large, cases::CaseLibrary::MaxImportBytes + 1);
#ifdef _WIN32
    for (const std::string& path : {large}) {
#else
    for (const std::string& path : {large, std::string("/dev/zero")}) {
#endif
        const cases::Result<cases::ImportReport> report = library->importFile(path);
        ASSERT_FALSE(report);
        EXPECT_EQ(report.error.fault, cases::Fault::FileTooLarge);
        EXPECT_EQ(report.error.limit, static_cast<std::int64_t>(cases::CaseLibrary::MaxImportBytes));
        EXPECT_NE(report.error.message.find("64 MB"), std::string::npos) << report.error.message;
    }
    EXPECT_EQ(caseCount(*library), 0);
}

// The import reports its progress, case by case.
TEST(Transfer, ImportTellsHowFarItHasCome) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::string text = document(std::string("[") + goodCase + "," +
                                      R"({"moment": "2024-03-05 14:08", "method": "拆补", "title": "two"},
                                         {"moment": "2024-03-05 14:09", "method": "拆补", "title": "three"}])");
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    ASSERT_TRUE(
        library->importJson(text, [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); }));
    EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
}
