// A case keeps the place and clock rules it was charted by: stored and read
// back, its chart recomputed with them, carried by export and import, and a
// stored rule that cannot be read reported as a fault of that case alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "case_test_support.h"
#include "cases/case_json.h"
#include "cases/chart_check.h"
#include "place/cities.h"
#include "sqlite_db.h"

using namespace casetest;
using cases::ErrorKind;
using nlohmann::ordered_json;

namespace {

// 真太阳时 in Urumqi, the day changing at midnight: a chart other than
// Beijing time's for the same typed moment.
place::TimeRules urumqiTrueSolar() {
    place::TimeRules rules;
    rules.basis = place::TimeBasis::True;
    rules.place = place::placeOf(*place::cityNamed("乌鲁木齐"));
    rules.dayChange = calendar::DayChange::AtMidnight;
    return rules;
}

cases::CaseDraft urumqiDraft(const std::string& title) {
    cases::CaseDraft d = draft(title, {2024, 3, 5, 23, 30});
    d.rules = urumqiTrueSolar();
    return d;
}

std::string chartJsonFor(const cases::CaseDraft& d) {
    return cases::chartJsonOf(chart::computeChart({d.moment, d.method, d.calendarMode, d.rules}));
}

std::string document(const std::string& casesJson) {
    return R"({"format": "qmpan-cases", "version": 2, "cases": )" + casesJson + "}";
}

}  // namespace

TEST(CaseRules, ACaseKeepsItsRulesAndItsChartIsComputedWithThem) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const cases::CaseDraft d = urumqiDraft("乌鲁木齐");
    const std::int64_t id = add(*library, d);
    const std::int64_t beijing = add(*library, draft("北京", d.moment));

    const cases::CaseRecord r = *library->getCase(id);
    EXPECT_EQ(r.rules, d.rules);
    EXPECT_EQ(r.chartJson, chartJsonFor(d));
    EXPECT_NE(r.chartJson, library->getCase(beijing)->chartJson);
    // The stored chart names the rules as qmchart prints them.
    const ordered_json stored = ordered_json::parse(r.chartJson);
    EXPECT_EQ(stored["timeBasis"], "true");
    EXPECT_EQ(stored["place"]["name"], "乌鲁木齐");
    EXPECT_EQ(stored["ziRule"], 0);
    // Recomputing it (open, check) uses them.
    const cases::ChartCheck check = cases::recomputeCase(r);
    EXPECT_TRUE(check.differences.empty());
    EXPECT_EQ(check.chartJson, chartJsonFor(d));
    EXPECT_EQ(check.chart.header.rules, d.rules);
    // The list has them.
    const cases::CasePage listed = *library->findCases({});
    for (const cases::CaseSummary& s : listed.cases) {
        EXPECT_EQ(s.rules, s.id == id ? d.rules : place::TimeRules{}) << s.title;
        EXPECT_EQ(cases::summaryToJson(s).contains("timeBasis"), s.id == id) << s.title;
    }
    EXPECT_TRUE(library->getCase(beijing)->rules.isDefault());

    // Other rules are another chart, computed anew on editing; the same
    // rules keep the stored one.
    cases::CaseRecord edited = r;
    edited.rules.dayChange = calendar::DayChange::At23;
    ASSERT_TRUE(library->updateCase(id, edited));
    const cases::CaseRecord after = *library->getCase(id);
    EXPECT_EQ(after.rules, edited.rules);
    EXPECT_EQ(after.chartJson, chartJsonFor(edited));
    EXPECT_EQ(ordered_json::parse(after.chartJson)["ziRule"], 23);
}

TEST(CaseRules, RulesThatReadNoPlaceAreStoredAsTheyChart) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    // Beijing time with a city picked: the city is not read, nor kept.
    cases::CaseDraft d = draft("北京时间");
    d.rules.place = place::placeOf(*place::cityNamed("乌鲁木齐"));
    d.rules.daylightSaving = false;
    const cases::CaseRecord r = *library->getCase(add(*library, d));
    EXPECT_EQ(r.rules, place::TimeRules{});
    EXPECT_EQ(r.chartJson, chartJsonFor(draft("x")));
    // A longitude typed by hand keeps no zone and no daylight-saving switch.
    d.title = "平太阳时";
    d.rules.basis = place::TimeBasis::Mean;
    d.rules.place = {{}, 100.5, 0.0, {}};
    const place::TimeRules kept = library->getCase(add(*library, d))->rules;
    EXPECT_EQ(kept.place, d.rules.place);
    EXPECT_TRUE(kept.daylightSaving);
}

TEST(CaseRules, ADraftWithARuleOutOfRangeIsRefused) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const auto with = [](auto change) {
        cases::CaseDraft d = urumqiDraft("bad");
        change(d.rules.place);
        return d;
    };
    const struct {
        cases::CaseDraft draft;
        const char* field;
    } bad[] = {
        {with([](place::Place& p) { p.longitude = 180.5; }), "place.longitude"},
        {with([](place::Place& p) { p.longitude = std::numeric_limits<double>::quiet_NaN(); }), "place.longitude"},
        {with([](place::Place& p) { p.latitude = -91; }), "place.latitude"},
        {with([](place::Place& p) { p.latitude = std::numeric_limits<double>::infinity(); }), "place.latitude"},
        {with([](place::Place& p) { p.name = "亚特兰蒂斯"; }), "place.name"},
        {with([](place::Place& p) { p.zone = "Mars/Olympus_Mons"; }), "place.zone"},
    };
    for (const auto& b : bad) {
        const cases::Result<std::int64_t> id = library->addCase(b.draft);
        ASSERT_FALSE(id) << b.field;
        EXPECT_EQ(id.error.kind, ErrorKind::BadInput) << id.error.message;
        EXPECT_EQ(id.error.fault, cases::Fault::BadTimeRules) << id.error.message;
        EXPECT_EQ(id.error.field, b.field) << id.error.message;
    }
    EXPECT_EQ(caseCount(*library), 0);
}

// A stored rule this program cannot read is a fault of that case, never
// read as Beijing time; the other cases are read as ever.
TEST(CaseRules, AStoredRuleThatCannotBeReadIsAFaultOfThatCaseAlone) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    auto library = openClean(path);
    ASSERT_TRUE(library);
    const std::int64_t fine = add(*library, urumqiDraft("好案"));
    const struct {
        const char* stored;
        const char* field;
        const char* value;
    } damaged[] = {
        {"not json", "timeRules", "not json"},
        {"[1]", "timeRules", "[1]"},
        {R"({"timeBasis":"sideways"})", "timeBasis", "sideways"},
        {R"({"timeBasis":"true","ziRule":1})", "ziRule", "1"},
        {R"({"timeBasis":"true","place":{"longitude":200,"latitude":0,"zone":""}})", "place.longitude", "200"},
        {R"({"timeBasis":"true","place":{"longitude":null,"latitude":0,"zone":""}})", "place.longitude", "null"},
        {R"({"timeBasis":"true","place":{"latitude":0,"zone":""}})", "place.longitude", "null"},
        {R"({"timeBasis":"mean","place":{"name":"亚特兰蒂斯","longitude":10,"latitude":0,"zone":""}})", "place.name",
         "亚特兰蒂斯"},
        {R"({"timeBasis":"clock","place":{"longitude":10,"latitude":0,"zone":"Mars/Olympus_Mons"}})", "place.zone",
         "Mars/Olympus_Mons"},
        {R"({"timeBasis":"true","place":{"longitude":10,"altitude":3}})", "place.altitude", "3"},
        {R"({"timeBasis":"true","colour":"red"})", "colour", "\"red\""},
    };
    std::vector<std::int64_t> ids;
    for (const auto& d : damaged) {
        const std::int64_t id = add(*library, draft(d.stored));
        ids.push_back(id);
        const cases::detail::Database raw(path, cases::detail::Database::Mode::ReadWrite);
        cases::detail::Statement q = raw.prepare("UPDATE cases SET time_rules = ? WHERE id = ?");
        q.bindAll(d.stored, id);
        q.run();
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(damaged[i].stored);
        const cases::Result<cases::CaseRecord> record = library->getCase(ids[i]);
        ASSERT_FALSE(record);
        EXPECT_EQ(record.error.kind, ErrorKind::Unreadable);
        EXPECT_EQ(record.error.fault, cases::Fault::UnreadableField);
        EXPECT_EQ(record.error.caseId, ids[i]);
        EXPECT_EQ(record.error.field, damaged[i].field);
        EXPECT_EQ(record.error.value, damaged[i].value);
    }
    const cases::CasePage page = *library->findCases({});
    ASSERT_EQ(page.cases.size(), ids.size() + 1);
    for (const cases::CaseSummary& s : page.cases) {
        EXPECT_EQ(s.fault.has_value(), s.id != fine) << s.title;
        if (s.fault) {
            EXPECT_EQ(s.fault->kind, ErrorKind::Unreadable) << s.title;
            const std::string key = s.fault->field.substr(0, s.fault->field.find('.'));
            EXPECT_TRUE(cases::summaryToJson(s)[key].is_null()) << s.title;
        }
    }
    EXPECT_EQ(library->getCase(fine)->rules, urumqiTrueSolar());
    EXPECT_EQ(library->exportJson().error.kind, ErrorKind::Unreadable);
    EXPECT_TRUE(library->exportJson({fine}));
}

TEST(CaseRules, ExportAndImportCarryTheRules) {
    Scratch scratch;
    auto from = openClean(scratch.file("from.sqlite"));
    auto to = openClean(scratch.file("to.sqlite"));
    ASSERT_TRUE(from && to);
    cases::CaseDraft clock = draft("纽约", {2024, 7, 4, 22, 30});
    clock.rules.basis = place::TimeBasis::Clock;
    clock.rules.place = place::placeOf(*place::cityNamed("纽约"));
    clock.rules.daylightSaving = false;
    const std::int64_t urumqi = add(*from, urumqiDraft("乌鲁木齐"));
    const std::int64_t newYork = add(*from, clock);
    const std::int64_t beijing = add(*from, draft("北京"));

    const std::string text = *from->exportJson();
    const ordered_json doc = ordered_json::parse(text);
    EXPECT_EQ(doc["version"], 2);
    EXPECT_EQ(doc["cases"][0]["timeBasis"], "true");
    EXPECT_EQ(doc["cases"][0]["ziRule"], 0);
    EXPECT_EQ(doc["cases"][1]["place"]["daylightSaving"], false);
    for (const char* key : {"timeBasis", "place", "ziRule"}) EXPECT_FALSE(doc["cases"][2].contains(key)) << key;
    // A file of default cases alone is what it always was.
    EXPECT_EQ(ordered_json::parse(*from->exportJson({beijing}))["version"], 1);

    const cases::Result<cases::ImportReport> report = to->importJson(text);
    ASSERT_TRUE(report) << report.error.message;
    ASSERT_EQ(report->addedIds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const cases::CaseRecord original = *from->getCase(std::vector{urumqi, newYork, beijing}[i]);
        const cases::CaseRecord copy = *to->getCase(report->addedIds[i]);
        SCOPED_TRACE(copy.title);
        EXPECT_EQ(copy.rules, original.rules);
        EXPECT_EQ(copy.chartJson, original.chartJson);
        const cases::ChartCheck check = cases::recomputeCase(copy);
        EXPECT_TRUE(check.differences.empty());
        EXPECT_EQ(check.chartJson,
                  cases::chartJsonOf(chart::computeChart({copy.moment, copy.method, copy.calendarMode, original.rules})));
    }

    // A case without a stored chart gets one computed with its rules.
    ordered_json entry = doc["cases"][0];
    entry.erase("chart");
    entry["title"] = "无盘";
    const cases::Result<cases::ImportReport> computed = to->importJson(document("[" + entry.dump() + "]"));
    ASSERT_TRUE(computed) << computed.error.message;
    EXPECT_EQ(to->getCase(computed->addedIds.at(0))->chartJson, chartJsonFor(urumqiDraft("x")));
}

// The same moment read in Beijing and by Urumqi's true solar time are two
// charts: an import keeps both, and skips each when it is there already.
TEST(CaseRules, DuplicatesOfAnImportShareTheRulesToo) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    add(*library, draft("同一时刻", {2024, 3, 5, 23, 30}));
    ordered_json urumqi = ordered_json::parse(cases::caseToJson(*library->getCase(add(*library, urumqiDraft("x")))).dump());
    urumqi["title"] = "同一时刻";
    urumqi.erase("chart");
    ordered_json beijing = {{"moment", "2024-03-05 23:30"}, {"method", "拆补"}, {"title", "同一时刻"}};
    ordered_json midnight = beijing;
    midnight["ziRule"] = 0;  // Beijing time, the day changing at midnight: other rules again
    const std::string text = document("[" + urumqi.dump() + "," + beijing.dump() + "," + midnight.dump() + "]");

    const cases::Result<cases::ImportReport> report = library->importJson(text);
    ASSERT_TRUE(report) << report.error.message;
    EXPECT_EQ(report->addedIds.size(), 2u);
    EXPECT_EQ(report->skippedTitles, std::vector<std::string>{"同一时刻"});
    EXPECT_EQ(library->getCase(report->addedIds[0])->rules, urumqiTrueSolar());
    EXPECT_EQ(library->getCase(report->addedIds[1])->rules.dayChange, calendar::DayChange::AtMidnight);

    const cases::Result<cases::ImportReport> again = library->importJson(text);
    ASSERT_TRUE(again) << again.error.message;
    EXPECT_TRUE(again->addedIds.empty());
    EXPECT_EQ(again->skippedTitles.size(), 3u);
}

TEST(CaseRules, AnImportWithARuleThatCannotBeReadIsRefusedWhole) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    const std::string good = R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "good"}, )";
    const auto withRules = [&](const std::string& keys) {
        return document("[" + good + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", )" + keys +
                        "}]");
    };
    const std::pair<std::string, const char*> bad[] = {
        {withRules(R"("timeBasis": "solar")"), R"(case 2: "timeBasis" must be beijing, clock, mean or true, not "solar")"},
        {withRules(R"("timeBasis": 3)"), R"(case 2: "timeBasis" must be beijing, clock, mean or true, not 3)"},
        {withRules(R"("ziRule": "0")"), R"(case 2: "ziRule" must be 23 or 0, not "0")"},
        {withRules(R"("ziRule": 0.0)"), R"(case 2: "ziRule" must be 23 or 0)"},
        {withRules(R"("timeBasis": "mean", "place": "乌鲁木齐")"), R"(case 2: "place" must be an object)"},
        {withRules(R"("timeBasis": "mean", "place": {"longitude": -180.01})"),
         R"(case 2: "place.longitude" must be a number from -180 to 180, not -180.01)"},
        {withRules(R"("timeBasis": "mean", "place": {"longitude": "87.6"})"), R"("place.longitude" must be a number)"},
        {withRules(R"("timeBasis": "mean", "place": {"latitude": 10})"), R"(case 2: "place.longitude" is missing)"},
        {withRules(R"("timeBasis": "mean", "place": {"longitude": 87.6, "latitude": 90.5})"),
         R"("place.latitude" must be a number from -90 to 90)"},
        {withRules(R"("timeBasis": "true", "place": {"name": "亚特兰蒂斯", "longitude": 87.6})"),
         R"("place.name" is "亚特兰蒂斯", no city)"},
        {withRules(R"("timeBasis": "clock", "place": {"longitude": 87.6, "zone": "Asia/Atlantis"})"),
         R"("place.zone" is "Asia/Atlantis", a time zone this program does not know)"},
        {withRules(R"("timeBasis": "clock", "place": {"longitude": 87.6, "zone": "Asia/Urumqi", "daylightSaving": 0})"),
         R"("place.daylightSaving" must be true or false, not 0)"},
        {withRules(R"("timeBasis": "clock", "place": {"longitude": 87.6, "height": 800})"),
         R"("place.height" is no part of a place)"},
    };
    for (const auto& [text, message] : bad) {
        const cases::Result<cases::ImportReport> report = library->importJson(text);
        ASSERT_FALSE(report) << text;
        EXPECT_EQ(report.error.kind, ErrorKind::BadInput) << text;
        EXPECT_EQ(report.error.fault, cases::Fault::BadTimeRules) << text;
        EXPECT_EQ(report.error.caseNumber, 2u) << text;
        EXPECT_NE(report.error.message.find(message), std::string::npos) << text << "\n -> " << report.error.message;
    }
    EXPECT_EQ(caseCount(*library), 0);
}
