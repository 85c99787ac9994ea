// The stored chart against the chart computed now.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "case_test_support.h"
#include "cases/chart_check.h"

using namespace casetest;
using nlohmann::ordered_json;

TEST(ChartCheck, AFreshCaseMatchesInEachMethodAndMode) {
    Scratch scratch;
    auto library = openClean(scratch.file("cases.sqlite"));
    ASSERT_TRUE(library);
    for (const auto method : {chart::ChartMethod::ChaiBu, chart::ChartMethod::YinPan, chart::ChartMethod::TianYi}) {
        for (const auto mode : {calendar::CalendarMode::Astronomical, calendar::CalendarMode::Formula}) {
            cases::CaseDraft d = draft("t", {1987, 6, 21, 5, 30}, method);
            d.calendarMode = mode;
            const cases::CaseRecord r = *library->getCase(add(*library, d));
            const cases::ChartCheck check = cases::recomputeCase(r);
            EXPECT_TRUE(check.differences.empty());
            EXPECT_EQ(check.chart, chart::computeChart({d.moment, method, mode}));
            EXPECT_EQ(check.chartJson, r.chartJson);
        }
    }
}

TEST(ChartCheck, NamesEveryChangedAddedAndMissingField) {
    const std::string current =
        cases::chartJsonOf(chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu}));
    ordered_json stored = ordered_json::parse(current);
    stored["ju"] = 7;
    stored["palaces"]["坎"]["gate"] = "旧门";
    stored["header"].erase("voidLine");
    stored["retired"] = true;
    stored["pillars"][3] = "甲子";
    const std::vector<cases::FieldDifference> d = cases::chartDifferences(stored.dump(), current);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].path, "/pillars/3");
    EXPECT_EQ(d[0].stored, "\"甲子\"");
    EXPECT_EQ(d[0].current, "\"己未\"");
    EXPECT_EQ(d[1].path, "/ju");
    EXPECT_EQ(d[1].stored, "7");
    EXPECT_EQ(d[2].path, "/header/voidLine");
    EXPECT_EQ(d[2].stored, "");
    EXPECT_NE(d[2].current, "");
    EXPECT_EQ(d[3].path, "/palaces/坎/gate");
    EXPECT_EQ(d[4].path, "/retired");
    EXPECT_EQ(d[4].stored, "true");
    EXPECT_EQ(d[4].current, "");

    EXPECT_TRUE(cases::chartDifferences(current, current).empty());
    const std::vector<cases::FieldDifference> broken = cases::chartDifferences("{not json", current);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].path, "");
}
