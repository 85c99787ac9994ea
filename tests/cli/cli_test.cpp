#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>


#include "calendar/terms.h"
#include "command_run.h"
#include "chart/methods.h"
#include "printing/chart_json.h"
#include "printing/chart_text.h"
#include "printing/moment_text.h"

namespace {

using RunResult = testsupport::CommandResult;

// Runs qmchart with the given arguments (shell-quoted by the caller). Its
// standard output is kept, or sent to `outputFile` when one is given.
RunResult qmchart(const std::string& args, const std::string& outputFile = {}) {
    std::string command = std::string(QMCHART_PATH) + " " + args;
    if (!outputFile.empty()) command += " >" + outputFile;
    return testsupport::runCommand(command);
}

}  // namespace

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

TEST(Qmchart, ChartsAJulianLeapDay) {
    const RunResult r = qmchart("--json 1500-02-29 12:00");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["moment"]["day"], 29);
    EXPECT_EQ(j["pillars"][2], "乙酉");
}

// A date or time given but empty, as from an unset shell variable, is no
// request for "now" or for midnight.
TEST(Qmchart, RefusesEmptyOrBlankArguments) {
    for (const char* bad : {"''", "' '", "--json ''", "2024-03-05 ''", "2024-03-05 '  '", "'' 12:00"}) {
        const RunResult r = qmchart(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("qmchart: not a"), std::string::npos) << bad << ": " << r.err;
    }
}

// Output that cannot be written is a failure with a reason, for every kind
// of output: a script that checks the status must not keep a broken file.
TEST(Qmchart, FailsWhenItsOutputCannotBeWritten) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    for (const char* args : {"--json 2024-03-05 14:07", "2024-03-05 14:07", "--json", "--help"}) {
        const RunResult r = qmchart(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("qmchart: could not write the output"), std::string::npos) << args << ": " << r.err;
    }
    // A refusal stays a refusal: nothing was written.
    EXPECT_EQ(qmchart("2024-02-30", "/dev/full").status, 2);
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
