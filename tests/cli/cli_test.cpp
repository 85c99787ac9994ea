#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "calendar/terms.h"
#include "command_run.h"
#include "chart/chart.h"
#include "console_output.h"
#include "nlohmann/json.hpp"
#include "printing/chart_text.h"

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

// 置闰 and 茅山 by name and by alias, with their basis in the JSON.
TEST(Qmchart, TheNewMethods) {
    struct Case {
        const char* name;
        const char* method;
        int ju;
        const char* basisKey;
    };
    for (const Case& c : {Case{"zhirun", "置闰", -9, "futou"}, Case{"置闰", "置闰", -9, "futou"},
                          Case{"maoshan", "茅山", 3, "hoursSince"}, Case{"茅山", "茅山", 3, "hoursSince"}}) {
        const RunResult r = qmchart({"--json", "--method", c.name, "2024-06-14", "12:00"});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["method"], c.method);
        EXPECT_EQ(j["ju"], c.ju) << c.name;
        EXPECT_TRUE(j["juBasis"].contains(c.basisKey)) << c.name;
    }
    const RunResult zhiRun = qmchart({"--json", "--method", "zhirun", "2024-06-14", "12:00"});
    EXPECT_EQ(nlohmann::json::parse(zhiRun.out)["juBasis"]["kind"], "超神");
    const RunResult grid = qmchart({"--method", "zhirun", "2024-06-14", "12:00"});
    EXPECT_NE(grid.out.find("阴遁9局 夏至上元"), std::string::npos) << grid.out;
    EXPECT_NE(grid.out.find("时 家 置 闰"), std::string::npos);
    const RunResult help = qmchart({"--help"});
    EXPECT_NE(help.out.find("置闰 (zhirun)"), std::string::npos);
    EXPECT_NE(help.out.find("茅山 (maoshan)"), std::string::npos);
    const RunResult bad = qmchart({"--method", "zhirun2", "2024-06-14"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("置闰 or 茅山"), std::string::npos) << bad.err;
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
    EXPECT_EQ(text.out, printing::chartToText(chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan})));
    const RunResult refused = qmchart({"--method", "奇门", "2024-03-05"});
    EXPECT_EQ(refused.err, "qmchart: unknown method \"奇门\" (use 拆补, 阴盘, 天乙, 置闰 or 茅山)\n");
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
