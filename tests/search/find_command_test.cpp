// qmchart find from the outside: what it prints, its exit statuses, and how
// it points at a bad clause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "command_run.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>


namespace {

using testsupport::lines;
using RunResult = testsupport::CommandResult;
using Args = std::vector<std::string>;

const Args Month = {"--from", "2026-12-13", "--to", "2027-01-12"};

// Runs `qmchart find` with the days of Month (unless `month` is false) and
// these arguments.
RunResult find(const Args& args, bool month = true, testsupport::Output output = testsupport::Output::Kept) {
    Args all = {"find"};
    if (month) all.insert(all.end(), Month.begin(), Month.end());
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::runProgram(QMCHART_PATH, all, output);
}

TEST(FindCommand, PrintsTheMomentsFoundWithTheirReasons) {
    const RunResult r = find({"--where", "开门@坤", "--where", "值符@坤", "--where", "not 空@坤", "--where", "no 伏吟"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], "2026-12-14 10:00 巳时  拆补  阴遁1局  值符天心 值使开门  坤宫：开门 值符 不空；无伏吟");
    EXPECT_EQ(out.back(), std::to_string(out.size() - 1) + " moments found");
}

TEST(FindCommand, PrintsOneJsonObjectALineWithTheChartKeys) {
    const RunResult r = find({"--method", "all", "--where", "吉格@日干", "--limit", "4", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 4u);
    for (const std::string& line : out) {
        const nlohmann::json j = nlohmann::json::parse(line);
        for (const char* key : {"method", "calendar", "moment", "pillars", "ju", "header", "palaces", "ring", "reasons"}) {
            EXPECT_TRUE(j.contains(key)) << key;
        }
        ASSERT_EQ(j["reasons"].size(), 1u);
        EXPECT_NE(j["reasons"][0].get<std::string>().find("（日干）："), std::string::npos);
    }
    EXPECT_NE(r.err.find("4 moments shown; more exist"), std::string::npos);
}

TEST(FindCommand, AllMeansEveryMethodOfTheTable) {
    // One day, every two-hour period, no condition but a palace that any
    // chart has: every method reports each of the twelve moments.
    const RunResult all = find({"--from", "2024-06-14", "--to", "2024-06-14", "--method", "all", "--where", "值符",
                                "--limit", "100", "--json"},
                               false);
    ASSERT_EQ(all.status, 0) << all.err;
    std::map<std::string, int> byMethod;
    for (const std::string& line : lines(all.out)) ++byMethod[nlohmann::json::parse(line)["method"]];
    EXPECT_EQ(byMethod, (std::map<std::string, int>{{"拆补", 12}, {"阴盘", 12}, {"天乙", 12}, {"置闰", 12}, {"茅山", 12}}));

    const RunResult zhiRun = find({"--from", "2024-06-14", "--to", "2024-06-14", "--method", "zhirun", "--where",
                                   "值符", "--limit", "1"},
                                  false);
    ASSERT_EQ(zhiRun.status, 0) << zhiRun.err;
    EXPECT_NE(zhiRun.out.find("置闰  阴遁9局"), std::string::npos) << zhiRun.out;
}

TEST(FindCommand, PointsAtTheWrongWordOfAClause) {
    const RunResult r = find({"--where", "开门@坤", "--where", "开门@坤x"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err,
              "qmchart find: --where \"开门@坤x\": unknown palace \"坤x\" (expected a trigram 坎 艮 震 巽 离 坤 兑 乾, a "
              "direction 正北 东北 正东 东南 正南 西南 正西 西北, 日干 or 时干)\n"
              "  开门@坤x\n"
              "       ^^^\n");
    EXPECT_NE(find({"--where", "伏吟@坤"}).err.find("      ^^^\n"), std::string::npos);
}

TEST(FindCommand, RefusesBadArguments) {
    struct Case {
        bool month;
        Args args;
        std::string message;
    };
    const Case cases[] = {
        {false, {"--from", "2027-02-29", "--to", "2027-03-01", "--where", "开门"}, "--from: no such date"},
        {false, {"--from", "2027-01-02", "--to", "2027-01-01", "--where", "开门"}, "before it begins"},
        {true, {"--where", "开门", "--method", "奇门"}, "unknown method \"奇门\""},
        {true, {"--where", "开门", "--step", "3h"}, "unknown step"},
        {true, {"--where", "开门", "--calendar", "lunar"}, "unknown calendar"},
        {true, {"--where", "开门", "--limit", "-1"}, "not a count"},
        {true, {"--where", "开门", "--limit", "0"}, "--limit: at least 1"},
        {true, {}, "--where is required"},
    };
    for (const Case& c : cases) {
        const RunResult r = find(c.args, c.month);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
    }
}

TEST(FindCommand, HelpShowsTheSyntaxWithExamples) {
    const RunResult r = find({"--help"}, false);
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"[not|no|非|无] WORD[@PLACE]", "天 + stem", "吉格", "日干 / 时干", "--where 开门@坤"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

TEST(FindCommand, AnOutputThatCannotBeWrittenExitsWithOne) {
    if (!testsupport::canMakeUnwritableOutput()) GTEST_SKIP() << "no /dev/full here";
    const RunResult r = find({"--where", "吉格"}, true, testsupport::Output::Unwritable);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not write"), std::string::npos);
}

}  // namespace
