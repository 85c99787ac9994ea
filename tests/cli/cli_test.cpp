#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "calendar/terms.h"
#include "chart_json.h"
#include "chart_text.h"
#include "moment_args.h"

namespace {

struct RunResult {
    int status;
    std::string out;
};

// Runs qmchart with the given arguments (shell-quoted by the caller),
// keeping stdout and dropping stderr.
RunResult qmchart(const std::string& args) {
    const std::string command = std::string(QMCHART_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

TEST(MomentArgs, AcceptsRealDatesAndTimes) {
    const MomentResult r = parseMoment("2024-03-05", "14:07");
    ASSERT_TRUE(r.moment.has_value());
    EXPECT_EQ(*r.moment, (calendar::CivilMoment{2024, 3, 5, 14, 7}));
    EXPECT_EQ(*parseMoment("2000-02-29", "").moment, (calendar::CivilMoment{2000, 2, 29, 0, 0}));
    EXPECT_TRUE(parseMoment("0100-01-01", "0:00").moment.has_value());
    EXPECT_TRUE(parseMoment("1582-10-04", "23:59").moment.has_value());
    EXPECT_TRUE(parseMoment("1582-10-15", "").moment.has_value());
    EXPECT_TRUE(parseMoment("9999-12-31", "23:59").moment.has_value());
}

TEST(MomentArgs, RefusesWhatIsNoMoment) {
    const std::pair<const char*, const char*> bad[] = {
        {"2024-02-30", ""}, {"2023-02-29", ""}, {"2024-13-01", ""}, {"2024-00-10", ""}, {"2024-01-00", ""},
        {"1582-10-05", ""}, {"1582-10-14", ""}, {"0099-12-31", ""}, {"10000-01-01", ""}, {"2024/03/05", ""},
        {"2024-3", ""},     {"yesterday", ""},  {"", ""},           {"2024-03-05", "24:00"}, {"2024-03-05", "12:60"},
        {"2024-03-05", "12"}, {"2024-03-05", "ab:cd"}, {"2024-03-05", "-1:30"},
    };
    for (const auto& [date, time] : bad) {
        const MomentResult r = parseMoment(date, time);
        EXPECT_FALSE(r.moment.has_value()) << date << " " << time;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(MethodArgs, TextsAndAliases) {
    EXPECT_EQ(parseMethod("拆补"), chart::ChartMethod::ChaiBu);
    EXPECT_EQ(parseMethod("chaibu"), chart::ChartMethod::ChaiBu);
    EXPECT_EQ(parseMethod("yinpan"), chart::ChartMethod::YinPan);
    EXPECT_EQ(parseMethod("天乙"), chart::ChartMethod::TianYi);
    EXPECT_FALSE(parseMethod("tianyi ").has_value());
    EXPECT_FALSE(parseMethod("").has_value());
}

TEST(ChartJson, HasEveryFieldOfEveryPalaceAndBranch) {
    const chart::Chart c =
        chart::computeChart({2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu, calendar::CalendarMode::Formula);
    const nlohmann::ordered_json j = chartToJson(c);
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
        EXPECT_EQ(j["palaces"][t].size(), 16u) << t;
        EXPECT_EQ(j["palaces"][t]["frameColour"].size(), 3u);
    }
    EXPECT_EQ(j["palaces"]["巽"]["star"], "壬禽芮");
    EXPECT_EQ(j["centre"]["lodgedStem"], j["palaces"]["坤"]["earthStem"]);
    ASSERT_EQ(j["ring"].size(), 12u);
    for (const auto& [branch, cell] : j["ring"].items()) EXPECT_EQ(cell.size(), 3u) << branch;
}

TEST(ChartText, GridIsAlignedForCjk) {
    EXPECT_EQ(displayWidth("天蓬 ab"), 7);
    const chart::Chart c =
        chart::computeChart({2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan, calendar::CalendarMode::Formula);
    const std::string text = chartToText(c);
    // Every grid line has the same display width.
    std::size_t start = text.find("+-");
    int width = -1;
    while (start != std::string::npos && start < text.size() && (text[start] == '+' || text[start] == '|')) {
        const std::size_t end = text.find('\n', start);
        const int w = displayWidth(std::string_view(text).substr(start, end - start));
        if (width < 0) width = w;
        EXPECT_EQ(w, width);
        start = end + 1;
    }
    EXPECT_GT(width, 0);
    EXPECT_NE(text.find("时 家 阴 盘"), std::string::npos);
}

TEST(Qmchart, PrintsJsonAndRefusesBadInput) {
    const RunResult ok = qmchart("--json --method yinpan 2024-03-05 14:07");
    EXPECT_EQ(ok.status, 0);
    const auto j = nlohmann::json::parse(ok.out);
    EXPECT_EQ(j["method"], "阴盘");
    EXPECT_EQ(qmchart("--json 2024-03-05").status, 0);
    EXPECT_EQ(nlohmann::json::parse(qmchart("--json 2024-03-05").out)["moment"]["hour"], 0);
    EXPECT_EQ(qmchart("").status, 0);
    EXPECT_EQ(qmchart("--help").status, 0);
    for (const char* bad : {"2024-02-30", "2024-03-05 24:00", "2024-03-05 12:60", "1582-10-07", "notadate",
                            "--method 奇门 2024-03-05", "2024-03-05 12:00 extra"}) {
        const RunResult r = qmchart(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

TEST(ChartJson, CalendarTermsAndYuan) {
    const chart::Chart c = chart::computeChart({2024, 2, 4, 16, 28}, chart::ChartMethod::ChaiBu);
    const nlohmann::ordered_json j = chartToJson(c);
    EXPECT_EQ(j["calendar"], "astronomical");
    const calendar::ExactMoment lichun = calendar::exactTermMoment(2024, 1, calendar::CalendarMode::Astronomical);
    char moment[32];
    std::snprintf(moment, sizeof moment, "2024-02-04T16:27:%02d", lichun.second);
    EXPECT_EQ(j["term"], nlohmann::ordered_json({{"name", "立春"}, {"moment", moment}}));
    EXPECT_EQ(j["nextTerm"]["name"], "雨水");
    EXPECT_EQ(j["nextTerm"]["moment"].get<std::string>().substr(0, 11), "2024-02-19T");
    EXPECT_EQ(j["yuan"], c.header.yuan);
    EXPECT_FALSE(c.header.yuan.empty());
    const auto yinPan = chartToJson(chart::computeChart({2024, 2, 4, 16, 28}, chart::ChartMethod::YinPan,
                                                        calendar::CalendarMode::Formula));
    EXPECT_EQ(yinPan["calendar"], "formula");
    EXPECT_EQ(yinPan["yuan"], "");
}

TEST(Qmchart, CalendarOption) {
    // The formula puts 立春 1961 at 09:26 and some seconds: at 09:26 both the
    // term and the pillars are still those of 大寒, at 09:27 of 立春.
    const auto at = [](const std::string& args) { return nlohmann::json::parse(qmchart("--json " + args).out); };
    const auto before = at("--calendar formula 1961-02-04 09:26");
    EXPECT_EQ(before["calendar"], "formula");
    EXPECT_EQ(before["term"]["name"], "大寒");
    EXPECT_EQ(before["pillars"][0], "庚子");
    EXPECT_EQ(before["pillars"][1], "己丑");
    const auto after = at("-c formula 1961-02-04 09:27");
    EXPECT_EQ(after["term"]["name"], "立春");
    EXPECT_EQ(after["term"]["moment"].get<std::string>().substr(0, 17), "1961-02-04T09:26:");
    EXPECT_EQ(after["pillars"][0], "辛丑");
    EXPECT_EQ(after["pillars"][1], "庚寅");
    EXPECT_EQ(at("--calendar astro 2024-03-05 14:07")["calendar"], "astronomical");
    EXPECT_EQ(at("2024-03-05 14:07")["calendar"], "astronomical");
    EXPECT_EQ(at("--calendar astronomical 2024-03-05 14:07"), at("2024-03-05 14:07"));
    for (const char* bad : {"--calendar lunar 2024-03-05", "--calendar 2024-03-05", "--calendar Formula 2024-03-05"}) {
        const RunResult r = qmchart(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}
