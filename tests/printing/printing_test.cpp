#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "calendar/terms.h"
#include "chart/methods.h"
#include "printing/chart_json.h"
#include "printing/chart_text.h"
#include "printing/moment_text.h"

TEST(MomentText, AcceptsRealDatesAndTimes) {
    const printing::MomentParse r = printing::parseMoment("2024-03-05", "14:07");
    ASSERT_TRUE(r.moment.has_value());
    EXPECT_EQ(*r.moment, (calendar::CivilMoment{2024, 3, 5, 14, 7}));
    EXPECT_EQ(*printing::parseMoment("2000-02-29").moment, (calendar::CivilMoment{2000, 2, 29, 0, 0}));
    EXPECT_TRUE(printing::parseMoment("0100-01-01", "0:00").moment.has_value());
    EXPECT_TRUE(printing::parseMoment("1582-10-04", "23:59").moment.has_value());
    EXPECT_TRUE(printing::parseMoment("1582-10-15").moment.has_value());
    EXPECT_TRUE(printing::parseMoment("9999-12-31", "23:59").moment.has_value());
}

TEST(MomentText, RefusesWhatIsNoMoment) {
    const std::pair<const char*, std::optional<std::string>> bad[] = {
        {"2024-02-30", {}}, {"2023-02-29", {}}, {"2024-13-01", {}}, {"2024-00-10", {}}, {"2024-01-00", {}},
        {"1582-10-05", {}}, {"1582-10-14", {}}, {"0099-12-31", {}}, {"10000-01-01", {}}, {"2024/03/05", {}},
        {"2024-3", {}},     {"yesterday", {}},  {"", {}},           {" ", {}},          {"2024-03-05", "24:00"},
        {"2024-03-05", "12:60"}, {"2024-03-05", "12"}, {"2024-03-05", "ab:cd"}, {"2024-03-05", "-1:30"},
        {"2024-03-05", ""}, {"2024-03-05", " "},
        // Gregorian century years have no leap day, Julian years not divisible by 4 neither.
        {"1700-02-29", {}}, {"1900-02-29", {}}, {"1501-02-29", {}},
    };
    for (const auto& [date, time] : bad) {
        const printing::MomentParse r = printing::parseMoment(date, time);
        EXPECT_FALSE(r.moment.has_value()) << "\"" << date << "\" \"" << time.value_or("<none>") << "\"";
        EXPECT_FALSE(r.error.empty());
    }
}

// Dates before 1582-10-15 are Julian: 29 February of every century year is a
// day of its own, read, kept by the clamping and charted with its own pillar.
TEST(MomentText, TakesTheJulianLeapDaysOfCenturyYears) {
    for (int year : {100, 200, 300, 500, 600, 700, 900, 1000, 1100, 1300, 1400, 1500}) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-02-29", year);
        const printing::MomentParse r = printing::parseMoment(date, "12:00");
        ASSERT_TRUE(r.moment.has_value()) << date << ": " << r.error;
        EXPECT_EQ(chart::clampMoment(*r.moment), *r.moment) << date;
        const auto dayPillar = [](const calendar::CivilMoment& m) {
            return chart::computeChart({m, chart::ChartMethod::ChaiBu}).header.pillars.day;
        };
        const int before = dayPillar({year, 2, 28, 12, 0});
        const int leapDay = dayPillar(*r.moment);
        const int after = dayPillar({year, 3, 1, 12, 0});
        EXPECT_EQ((leapDay - before + 60) % 60, 1) << date;
        EXPECT_EQ((after - leapDay + 60) % 60, 1) << date;
    }
}

TEST(MethodNames, TextsAndAliases) {
    EXPECT_EQ(chart::methodFromName("拆补"), chart::ChartMethod::ChaiBu);
    EXPECT_EQ(chart::methodFromName("chaibu"), chart::ChartMethod::ChaiBu);
    EXPECT_EQ(chart::methodFromName("yinpan"), chart::ChartMethod::YinPan);
    EXPECT_EQ(chart::methodFromName("天乙"), chart::ChartMethod::TianYi);
    EXPECT_EQ(chart::methodFromName("置闰"), chart::ChartMethod::ZhiRun);
    EXPECT_EQ(chart::methodFromName("zhirun"), chart::ChartMethod::ZhiRun);
    EXPECT_EQ(chart::methodFromName("茅山"), chart::ChartMethod::MaoShan);
    EXPECT_EQ(chart::methodFromName("maoshan"), chart::ChartMethod::MaoShan);
    EXPECT_EQ(chart::methodNameList(", ", " or "), "拆补, 阴盘, 天乙, 置闰 or 茅山");
    EXPECT_FALSE(chart::methodFromName("tianyi ").has_value());
    EXPECT_FALSE(chart::methodFromName("").has_value());
}

TEST(ChartJson, HasEveryFieldOfEveryPalaceAndBranch) {
    const chart::Chart c =
        chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu, calendar::CalendarMode::Formula});
    const nlohmann::ordered_json j = printing::chartToJson(c);
    EXPECT_EQ(j["method"], "拆补");
    EXPECT_EQ(j["moment"]["minute"], 7);
    EXPECT_EQ(j["pillars"], nlohmann::ordered_json({"甲辰", "丁卯", "戊辰", "己未"}));
    EXPECT_EQ(j["lunarDate"]["day"], 25);
    EXPECT_EQ(j["ju"], 1);
    EXPECT_EQ(j["header"].size(), 15u);
    EXPECT_EQ(j["header"]["juLine"], "阳遁1局  ");
    ASSERT_EQ(j["palaces"].size(), 8u);
    for (const char* t : {"坎", "艮", "震", "巽", "离", "坤", "兑", "乾"}) {
        ASSERT_TRUE(j["palaces"].contains(t)) << t;
        // 巽 adds the marks that hold only through the centre's stem.
        EXPECT_EQ(j["palaces"][t].size(), std::string_view(t) == "巽" ? 19u : 18u) << t;
        EXPECT_EQ(j["palaces"][t]["frameColour"].size(), 3u);
    }
    EXPECT_EQ(j["palaces"]["巽"]["star"], "壬禽芮");
    // 杜门 (木) over 艮 (土); 癸 in 坤 and 丙 in 乾 are in their tombs.
    EXPECT_EQ(j["palaces"]["艮"]["gatePressure"], true);
    EXPECT_EQ(j["palaces"]["坎"]["gatePressure"], false);
    EXPECT_EQ(j["palaces"]["乾"]["stemInTomb"], true);
    EXPECT_EQ(j["palaces"]["兑"]["stemInTomb"], false);
    // 巽 carries the centre's 壬 with 天禽: 壬 strikes in 巽 (辰 punishes
    // itself) and has its tomb in 辰; neither of 巽's own stems does either.
    EXPECT_EQ(j["palaces"]["巽"]["hasPunishment"], true);
    EXPECT_EQ(j["palaces"]["巽"]["stemInTomb"], true);
    EXPECT_EQ(j["palaces"]["巽"]["centreStemMarks"], nlohmann::ordered_json({"hasPunishment", "stemInTomb"}));
    EXPECT_FALSE(j["palaces"]["乾"].contains("centreStemMarks"));
    EXPECT_EQ(j["centre"]["lodgedStem"], j["palaces"]["坤"]["earthStem"]);
    ASSERT_EQ(j["ring"].size(), 12u);
    for (const auto& [branch, cell] : j["ring"].items()) EXPECT_EQ(cell.size(), 3u) << branch;
}

TEST(ChartText, GridIsAlignedForCjk) {
    EXPECT_EQ(printing::displayWidth("天蓬 ab"), 7);
    const chart::Chart c =
        chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan, calendar::CalendarMode::Formula});
    const std::string text = printing::chartToText(c);
    // Every grid line has the same display width.
    std::size_t start = text.find("+-");
    int width = -1;
    while (start != std::string::npos && start < text.size() && (text[start] == '+' || text[start] == '|')) {
        const std::size_t end = text.find('\n', start);
        const int w = printing::displayWidth(std::string_view(text).substr(start, end - start));
        if (width < 0) width = w;
        EXPECT_EQ(w, width);
        start = end + 1;
    }
    EXPECT_GT(width, 0);
    EXPECT_NE(text.find("时 家 阴 盘"), std::string::npos);
}

TEST(ChartJson, CalendarTermsAndYuan) {
    const chart::Chart c = chart::computeChart({{2024, 2, 4, 16, 28}, chart::ChartMethod::ChaiBu});
    const nlohmann::ordered_json j = printing::chartToJson(c);
    EXPECT_EQ(j["calendar"], "astronomical");
    const calendar::ExactMoment lichun = calendar::exactTermMoment(2024, 1, calendar::CalendarMode::Astronomical);
    char moment[32];
    std::snprintf(moment, sizeof moment, "2024-02-04T16:27:%02d", lichun.second);
    EXPECT_EQ(j["term"], nlohmann::ordered_json({{"name", "立春"}, {"moment", moment}}));
    EXPECT_EQ(j["nextTerm"]["name"], "雨水");
    EXPECT_EQ(j["nextTerm"]["moment"].get<std::string>().substr(0, 11), "2024-02-19T");
    EXPECT_EQ(j["yuan"], c.header.yuan);
    EXPECT_FALSE(c.header.yuan.empty());
    const auto yinPan = printing::chartToJson(chart::computeChart({{2024, 2, 4, 16, 28}, chart::ChartMethod::YinPan,
                                                        calendar::CalendarMode::Formula}));
    EXPECT_EQ(yinPan["calendar"], "formula");
    EXPECT_EQ(yinPan["yuan"], "");
}

TEST(MomentText, SaysWhichPartIsAtFault) {
    using printing::MomentTextFault;
    struct Case {
        const char* text;
        MomentTextFault fault;
    };
    const Case cases[] = {
        {"2024/03/05 12:00", MomentTextFault::NotADate}, {"2024-03-05 12", MomentTextFault::NotATime},
        {"2024-03-05 ", MomentTextFault::NotATime},      {"0099-12-31 12:00", MomentTextFault::Year},
        {"2024-13-01 12:00", MomentTextFault::Month},    {"2023-02-29 12:00", MomentTextFault::Day},
        {"1582-10-10 12:00", MomentTextFault::SwitchGap}, {"2024-03-05 24:00", MomentTextFault::Hour},
        {"2024-03-05 12:60", MomentTextFault::Minute},
    };
    for (const Case& c : cases) {
        const printing::MomentParse r = printing::parseMomentText(c.text);
        EXPECT_FALSE(r.moment) << c.text;
        EXPECT_EQ(r.fault, c.fault) << c.text;
    }
    // What momentText writes, parseMomentText reads back.
    const calendar::CivilMoment m{100, 2, 29, 3, 7};
    EXPECT_EQ(printing::momentText(m), "0100-02-29 03:07");
    EXPECT_EQ(printing::parseMomentText(printing::momentText(m)).moment, m);
    EXPECT_EQ(printing::parseMomentText("2024-03-05").moment, (calendar::CivilMoment{2024, 3, 5, 0, 0}));
}

TEST(ChartJson, JuBasisOnlyForZhiRunAndMaoShan) {
    const calendar::CivilMoment m{2024, 12, 23, 12, 0};
    const auto json = [&](chart::ChartMethod method) {
        return printing::chartToJson(chart::computeChart({m, method, calendar::CalendarMode::Astronomical}));
    };
    // 大雪 2024-12-06 23:16 came ten days after its 符头: 12-11 opens its 闰.
    const nlohmann::ordered_json zhiRun = json(chart::ChartMethod::ZhiRun);
    EXPECT_EQ(zhiRun["method"], "置闰");
    EXPECT_EQ(zhiRun["ju"], -1);
    EXPECT_EQ(zhiRun["yuan"], "下");
    EXPECT_EQ(zhiRun["header"]["juLine"], "阴遁1局 大雪下元  ");
    EXPECT_EQ(zhiRun["header"]["centreTitle"], "时 家 置 闰");
    const auto ev = calendar::exactTermMoment(2024, 21, calendar::CalendarMode::Astronomical);
    char moment[32];
    std::snprintf(moment, sizeof moment, "2024-12-06T23:16:%02d", ev.second);
    EXPECT_EQ(zhiRun["juBasis"], nlohmann::ordered_json({{"label", "大雪"},
                                                         {"futou", "2024-12-11"},
                                                         {"termMoment", moment},
                                                         {"offsetDays", -5},
                                                         {"kind", "接气"},
                                                         {"leap", true}}));
    // The key stands after the yuan.
    std::vector<std::string> keys;
    for (const auto& [key, value] : zhiRun.items()) keys.push_back(key);
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "juBasis") - std::find(keys.begin(), keys.end(), "yuan"), 1);

    // 冬至 2024-12-21 17:20:xx: 66 hours and some minutes before 12:00 on the 23rd.
    const nlohmann::ordered_json maoShan = json(chart::ChartMethod::MaoShan);
    EXPECT_EQ(maoShan["ju"], 1);
    EXPECT_EQ(maoShan["yuan"], "上");
    EXPECT_EQ(maoShan["juBasis"]["term"], "冬至");
    EXPECT_EQ(maoShan["juBasis"]["termMoment"], maoShan["term"]["moment"]);
    const double hours = maoShan["juBasis"]["hoursSince"].get<double>();
    EXPECT_GT(hours, 42.6);
    EXPECT_LT(hours, 42.7);
    EXPECT_EQ(maoShan["juBasis"].size(), 3u);

    for (chart::ChartMethod method : {chart::ChartMethod::ChaiBu, chart::ChartMethod::YinPan, chart::ChartMethod::TianYi}) {
        EXPECT_FALSE(json(method).contains("juBasis")) << chart::methodText(method);
    }
}
