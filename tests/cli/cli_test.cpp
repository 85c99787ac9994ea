#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "calendar/terms.h"
#include "command_run.h"
#include "chart_json.h"
#include "chart_text.h"
#include "console_output.h"
#include "moment_args.h"

namespace {

using RunResult = testsupport::CommandResult;
using Args = std::vector<std::string>;

// Runs qmchart with these arguments. Its standard output is kept, or goes
// to an output that refuses every write.
RunResult qmchart(const Args& args, testsupport::Output output = testsupport::Output::Kept) {
    return testsupport::runProgram(QMCHART_PATH, args, output);
}

// The arguments, quoted, for the messages of a failed check.
std::string shown(const Args& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "'" : " '") + arg + "'";
    return text;
}

}  // namespace

TEST(MomentArgs, AcceptsRealDatesAndTimes) {
    const MomentResult r = parseMoment("2024-03-05", "14:07");
    ASSERT_TRUE(r.moment.has_value());
    EXPECT_EQ(*r.moment, (calendar::CivilMoment{2024, 3, 5, 14, 7}));
    EXPECT_EQ(*parseMoment("2000-02-29").moment, (calendar::CivilMoment{2000, 2, 29, 0, 0}));
    EXPECT_TRUE(parseMoment("0100-01-01", "0:00").moment.has_value());
    EXPECT_TRUE(parseMoment("1582-10-04", "23:59").moment.has_value());
    EXPECT_TRUE(parseMoment("1582-10-15").moment.has_value());
    EXPECT_TRUE(parseMoment("9999-12-31", "23:59").moment.has_value());
}

TEST(MomentArgs, RefusesWhatIsNoMoment) {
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
        const MomentResult r = parseMoment(date, time);
        EXPECT_FALSE(r.moment.has_value()) << "\"" << date << "\" \"" << time.value_or("<none>") << "\"";
        EXPECT_FALSE(r.error.empty());
    }
}

// Dates before 1582-10-15 are Julian: 29 February of every century year is a
// day of its own, read, kept by the clamping and charted with its own pillar.
TEST(MomentArgs, TakesTheJulianLeapDaysOfCenturyYears) {
    for (int year : {100, 200, 300, 500, 600, 700, 900, 1000, 1100, 1300, 1400, 1500}) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-02-29", year);
        const MomentResult r = parseMoment(date, "12:00");
        ASSERT_TRUE(r.moment.has_value()) << date << ": " << r.error;
        EXPECT_EQ(chart::clampMoment(*r.moment), *r.moment) << date;
        const auto dayPillar = [](const calendar::CivilMoment& m) {
            return chart::computeChart(m, chart::ChartMethod::ChaiBu).header.pillars.day;
        };
        const int before = dayPillar({year, 2, 28, 12, 0});
        const int leapDay = dayPillar(*r.moment);
        const int after = dayPillar({year, 3, 1, 12, 0});
        EXPECT_EQ((leapDay - before + 60) % 60, 1) << date;
        EXPECT_EQ((after - leapDay + 60) % 60, 1) << date;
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
        EXPECT_EQ(j["palaces"][t].size(), 18u) << t;
        EXPECT_EQ(j["palaces"][t]["frameColour"].size(), 3u);
    }
    EXPECT_EQ(j["palaces"]["巽"]["star"], "壬禽芮");
    // 杜门 (木) over 艮 (土); 癸 in 坤 and 丙 in 乾 are in their tombs.
    EXPECT_EQ(j["palaces"]["艮"]["gatePressure"], true);
    EXPECT_EQ(j["palaces"]["坎"]["gatePressure"], false);
    EXPECT_EQ(j["palaces"]["乾"]["stemInTomb"], true);
    EXPECT_EQ(j["palaces"]["兑"]["stemInTomb"], false);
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
    const RunResult ok = qmchart({"--json", "--method", "yinpan", "2024-03-05", "14:07"});
    EXPECT_EQ(ok.status, 0);
    const auto j = nlohmann::json::parse(ok.out);
    EXPECT_EQ(j["method"], "阴盘");
    EXPECT_EQ(qmchart({"--json", "2024-03-05"}).status, 0);
    EXPECT_EQ(nlohmann::json::parse(qmchart({"--json", "2024-03-05"}).out)["moment"]["hour"], 0);
    EXPECT_EQ(qmchart({}).status, 0);
    EXPECT_EQ(qmchart({"--help"}).status, 0);
    const Args bad[] = {{"2024-02-30"}, {"2024-03-05", "24:00"}, {"2024-03-05", "12:60"}, {"1582-10-07"},
                        {"notadate"},   {"--method", "奇门", "2024-03-05"}, {"2024-03-05", "12:00", "extra"}};
    for (const Args& args : bad) {
        const RunResult r = qmchart(args);
        EXPECT_EQ(r.status, 2) << shown(args);
        EXPECT_EQ(r.out, "") << shown(args);
    }
}

// Chinese arguments arrive as they were typed and come back unchanged on
// both outputs, and the lines end in "\n" alone, on every system.
TEST(Qmchart, KeepsChineseTextAndLineEndsIntact) {
    const RunResult json = qmchart({"--json", "--method", "天乙", "2024-03-05", "14:07"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["method"], "天乙");
    const RunResult text = qmchart({"--method", "阴盘", "2024-03-05", "14:07"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("时 家 阴 盘"), std::string::npos);
    EXPECT_EQ(text.out, chartToText(chart::computeChart({2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan)));
    const RunResult refused = qmchart({"--method", "奇门", "2024-03-05"});
    EXPECT_EQ(refused.err, "qmchart: unknown method \"奇门\" (use 拆补, 阴盘 or 天乙)\n");
    for (const std::string* out : {&json.out, &text.out, &refused.err}) {
        EXPECT_EQ(out->find('\r'), std::string::npos);
    }
}

TEST(Qmchart, ChartsAJulianLeapDay) {
    const RunResult r = qmchart({"--json", "1500-02-29", "12:00"});
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["moment"]["day"], 29);
    EXPECT_EQ(j["pillars"][2], "乙酉");
}

// A date or time given but empty, as from an unset shell variable, is no
// request for "now" or for midnight.
TEST(Qmchart, RefusesEmptyOrBlankArguments) {
    const Args bad[] = {{""}, {" "}, {"--json", ""}, {"2024-03-05", ""}, {"2024-03-05", "  "}, {"", "12:00"}};
    for (const Args& args : bad) {
        const RunResult r = qmchart(args);
        EXPECT_EQ(r.status, 2) << shown(args);
        EXPECT_EQ(r.out, "") << shown(args);
        EXPECT_NE(r.err.find("qmchart: not a"), std::string::npos) << shown(args) << ": " << r.err;
    }
}

// Output that cannot be written is a failure with a reason, for every kind
// of output: a script that checks the status must not keep a broken file.
TEST(Qmchart, FailsWhenItsOutputCannotBeWritten) {
    if (!testsupport::canMakeUnwritableOutput()) GTEST_SKIP() << "no /dev/full here";
    using testsupport::Output;
    const Args runs[] = {{"--json", "2024-03-05", "14:07"}, {"2024-03-05", "14:07"}, {"--json"}, {"--help"}};
    for (const Args& args : runs) {
        const RunResult r = qmchart(args, Output::Unwritable);
        EXPECT_EQ(r.status, 1) << shown(args);
        EXPECT_NE(r.err.find("qmchart: could not write the output"), std::string::npos) << shown(args) << ": " << r.err;
    }
    // A refusal stays a refusal: nothing was written.
    EXPECT_EQ(qmchart({"2024-02-30"}, Output::Unwritable).status, 2);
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
    const auto at = [](Args args) {
        args.insert(args.begin(), "--json");
        return nlohmann::json::parse(qmchart(args).out);
    };
    const auto before = at({"--calendar", "formula", "1961-02-04", "09:26"});
    EXPECT_EQ(before["calendar"], "formula");
    EXPECT_EQ(before["term"]["name"], "大寒");
    EXPECT_EQ(before["pillars"][0], "庚子");
    EXPECT_EQ(before["pillars"][1], "己丑");
    const auto after = at({"-c", "formula", "1961-02-04", "09:27"});
    EXPECT_EQ(after["term"]["name"], "立春");
    EXPECT_EQ(after["term"]["moment"].get<std::string>().substr(0, 17), "1961-02-04T09:26:");
    EXPECT_EQ(after["pillars"][0], "辛丑");
    EXPECT_EQ(after["pillars"][1], "庚寅");
    EXPECT_EQ(at({"--calendar", "astro", "2024-03-05", "14:07"})["calendar"], "astronomical");
    EXPECT_EQ(at({"2024-03-05", "14:07"})["calendar"], "astronomical");
    EXPECT_EQ(at({"--calendar", "astronomical", "2024-03-05", "14:07"}), at({"2024-03-05", "14:07"}));
    const Args bad[] = {{"--calendar", "lunar", "2024-03-05"}, {"--calendar", "2024-03-05"},
                        {"--calendar", "Formula", "2024-03-05"}};
    for (const Args& args : bad) {
        const RunResult r = qmchart(args);
        EXPECT_EQ(r.status, 2) << shown(args);
        EXPECT_EQ(r.out, "") << shown(args);
    }
}

#ifdef _WIN32
// What qmchart writes to a Windows console: whole characters in UTF-16, even
// when a character reaches the stream in pieces, and a stream that turns bad
// when the console refuses a write.
TEST(ConsoleOutput, HandsOnWholeCharactersAsUtf16) {
    std::vector<std::wstring> written;
    bool accept = true;
    const auto buffer = console_detail::makeUtf16Buffer([&](std::wstring_view text) {
        written.emplace_back(text);
        return accept;
    });
    std::ostream out(buffer.get());
    for (char c : std::string("天乙 \xF0\x9F\x80\x84\n")) out << c;  // byte by byte; U+1F004 needs two units
    out << "\xE5\x9D" << std::flush;                                // 坤 cut after two of its bytes
    out << "\xA4\xFF" << "x" << std::flush;                         // its last byte, then a stray byte
    EXPECT_EQ(written, (std::vector<std::wstring>{L"天乙 \U0001F004\n", L"坤\uFFFDx"}));
    EXPECT_TRUE(out.good());
    accept = false;
    out << "abc" << std::flush;
    EXPECT_TRUE(out.bad());
}
#endif
