// qmchart find from the outside: what it prints, its exit statuses, and how
// it points at a bad clause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "command_run.h"

#include <cstdio>
#include <string>
#include <vector>


namespace {

using testsupport::lines;
using RunResult = testsupport::CommandResult;

// Runs `qmchart find` with arguments already quoted for the shell.
RunResult find(const std::string& args, const std::string& redirect = {}) {
    return testsupport::runCommand(std::string(QMCHART_PATH) + " find " + args + redirect);
}

constexpr const char* Month = "--from 2026-12-13 --to 2027-01-12 ";

TEST(FindCommand, PrintsTheMomentsFoundWithTheirReasons) {
    const RunResult r = find(std::string(Month) + "--where 开门@坤 --where 值符@坤 --where 'not 空@坤' --where 'no 伏吟'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], "2026-12-14 10:00 巳时  拆补  阴遁1局  值符天心 值使开门  坤宫：开门 值符 不空；无伏吟");
    EXPECT_EQ(out.back(), std::to_string(out.size() - 1) + " moments found");
}

TEST(FindCommand, PrintsOneJsonObjectALineWithTheChartKeys) {
    const RunResult r = find(std::string(Month) + "--method all --where 吉格@日干 --limit 4 --json");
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

TEST(FindCommand, PointsAtTheWrongWordOfAClause) {
    const RunResult r = find(std::string(Month) + "--where 开门@坤 --where '开门@坤x'");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err,
              "qmchart find: --where \"开门@坤x\": unknown palace \"坤x\" (expected a trigram 坎 艮 震 巽 离 坤 兑 乾, a "
              "direction 正北 东北 正东 东南 正南 西南 正西 西北, 日干 or 时干)\n"
              "  开门@坤x\n"
              "       ^^^\n");
    EXPECT_NE(find(std::string(Month) + "--where '伏吟@坤'").err.find("      ^^^\n"), std::string::npos);
}

TEST(FindCommand, RefusesBadArguments) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--from 2027-02-29 --to 2027-03-01 --where 开门", "--from: no such date"},
        {"--from 2027-01-02 --to 2027-01-01 --where 开门", "before it begins"},
        {std::string(Month) + "--where 开门 --method 奇门", "unknown method"},
        {std::string(Month) + "--where 开门 --step 3h", "unknown step"},
        {std::string(Month) + "--where 开门 --calendar lunar", "unknown calendar"},
        {std::string(Month) + "--where 开门 --limit -1", "not a count"},
        {std::string(Month), "--where is required"},
    };
    for (const auto& [args, message] : cases) {
        const RunResult r = find(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
}

TEST(FindCommand, HelpShowsTheSyntaxWithExamples) {
    const RunResult r = find("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"[not|no|非|无] WORD[@PLACE]", "天 + stem", "吉格", "日干 / 时干", "--where 开门@坤"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

TEST(FindCommand, AnOutputThatCannotBeWrittenExitsWithOne) {
    const RunResult r = find(std::string(Month) + "--where 吉格", " >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not write"), std::string::npos);
}

}  // namespace
