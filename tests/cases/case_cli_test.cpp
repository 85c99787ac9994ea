// qmchart case: the subcommands, their output, and their exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "case_test_support.h"
#include "command_run.h"

using namespace casetest;
using nlohmann::ordered_json;

namespace {

using Outcome = testsupport::CommandResult;
using testsupport::lines;

class CaseCli : public ::testing::Test {
protected:
    // Runs `qmchart case ARGS` (shell-quoted by the caller) on the scratch
    // library unless the arguments name another.
    Outcome qmchart(const std::string& args, const std::string& environment = "") const {
        return testsupport::runCommand(environment + " " + QMCHART_PATH + " case " + args);
    }
    std::string db() const { return " --db '" + scratch.file("cases.sqlite") + "'"; }

    Scratch scratch;
};

}  // namespace

TEST_F(CaseCli, AddListShowAndSearch) {
    const Outcome first = qmchart("add --moment '2024-03-05 14:07' --title '问财运' --category 求财 "
                              "--question '今年财运如何' --tags '财运, 年运'" + db());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "1\n");
    const Outcome second = qmchart("add --moment '1650-07-08 23:30' --method tianyi --calendar formula --title 婚事" + db());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "2\n");

    const Outcome list = qmchart("list --json" + db());
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> rows = lines(list.out);
    ASSERT_EQ(rows.size(), 2u);
    const ordered_json newest = ordered_json::parse(rows[0]);
    EXPECT_EQ(newest["id"], 2);
    EXPECT_EQ(newest["moment"], "1650-07-08 23:30");
    EXPECT_EQ(newest["method"], "天乙");
    EXPECT_EQ(newest["calendarMode"], "formula");
    EXPECT_EQ(newest["title"], "婚事");
    EXPECT_EQ(ordered_json::parse(rows[1])["tags"], ordered_json({"财运", "年运"}));

    const Outcome found = qmchart("list --json --search 财运" + db());
    ASSERT_EQ(found.status, 0);
    ASSERT_EQ(lines(found.out).size(), 1u);
    EXPECT_EQ(ordered_json::parse(found.out)["title"], "问财运");
    const Outcome text = qmchart("list" + db());
    EXPECT_NE(text.out.find("1  2024-03-05 14:07  拆补  问财运  [求财]  #财运 #年运"), std::string::npos) << text.out;

    const Outcome show = qmchart("show 1 --json" + db());
    ASSERT_EQ(show.status, 0) << show.err;
    const ordered_json one = ordered_json::parse(show.out);
    EXPECT_EQ(one["id"], 1);
    EXPECT_EQ(one["question"], "今年财运如何");
    EXPECT_EQ(one["chart"]["method"], "拆补");
    EXPECT_EQ(one["chartDifferences"], ordered_json::array());
    const Outcome shown = qmchart("show 1" + db());
    EXPECT_NE(shown.out.find("Case 1: 问财运"), std::string::npos);
    EXPECT_NE(shown.out.find("the stored chart is the one computed now"), std::string::npos);
}

// case add takes chart's place flags; show and list name the rules.
TEST_F(CaseCli, AddKeepsThePlaceAndClockAndShowNamesThem) {
    const Outcome added = qmchart("add --moment '2024-03-05 23:30' --title 西域 --city 乌鲁木齐 --time-basis true --zi 0" + db());
    ASSERT_EQ(added.status, 0) << added.err;
    ASSERT_EQ(qmchart("add --moment '2024-03-05 23:30' --title 京城" + db()).status, 0);

    const Outcome shown = qmchart("show 1" + db());
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Read by:   真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("the stored chart is the one computed now"), std::string::npos) << shown.out;
    EXPECT_EQ(qmchart("show 2" + db()).out.find("Read by:"), std::string::npos);

    // The stored chart is the one qmchart charts with the same flags.
    const ordered_json one = ordered_json::parse(qmchart("show 1 --json" + db()).out);
    EXPECT_EQ(one["timeBasis"], "true");
    EXPECT_EQ(one["place"]["name"], "乌鲁木齐");
    EXPECT_EQ(one["ziRule"], 0);
    const Outcome chart = testsupport::runCommand(std::string(QMCHART_PATH) +
                                                  " --json --city 乌鲁木齐 --time-basis true --zi 0 2024-03-05 23:30");
    ASSERT_EQ(chart.status, 0) << chart.err;
    EXPECT_EQ(one["chart"], ordered_json::parse(chart.out));

    const std::vector<std::string> rows = lines(qmchart("list" + db()).out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "2  2024-03-05 23:30  拆补  京城");
    EXPECT_EQ(rows[1], "1  2024-03-05 23:30  拆补  (真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日)  西域");
    EXPECT_EQ(ordered_json::parse(lines(qmchart("list --json" + db()).out)[1])["timeBasis"], "true");

    // The flags are read as chart reads them, and refused the same way.
    const struct {
        const char* flags;
        const char* message;
    } bad[] = {
        {"--time-basis true", "needs a place"},
        {"--city 亚特兰蒂斯 --time-basis true", "unknown city"},
        {"--longitude 200 --time-basis mean", "--longitude: not a longitude"},
        {"--city 纽约 --time-basis clock --moment '2024-03-10 02:30'", "never showed on the clocks of America/New_York"},
    };
    for (const auto& b : bad) {
        const std::string moment = std::string(b.flags).find("--moment") == std::string::npos ? " --moment '2024-03-05 12:00'" : "";
        const Outcome refused = qmchart(std::string("add --title t ") + b.flags + moment + db());
        EXPECT_EQ(refused.status, 2) << b.flags;
        EXPECT_NE(refused.err.find(b.message), std::string::npos) << b.flags << ": " << refused.err;
    }
    EXPECT_EQ(lines(qmchart("list" + db()).out).size(), 2u);
}

TEST_F(CaseCli, TheNewMethodsAreKept) {
    for (const char* method : {"置闰", "maoshan"}) {
        const Outcome added =
            qmchart(std::string("add --moment '2024-12-23 12:00' --method ") + method + " --title 新法" + db());
        ASSERT_EQ(added.status, 0) << method << ": " << added.err;
    }
    const Outcome list = qmchart("list --json" + db());
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> rows = lines(list.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ordered_json::parse(rows[0])["method"], "茅山");
    EXPECT_EQ(ordered_json::parse(rows[1])["method"], "置闰");
    const Outcome show = qmchart("show 1 --json" + db());
    ASSERT_EQ(show.status, 0) << show.err;
    const ordered_json one = ordered_json::parse(show.out);
    EXPECT_EQ(one["chart"]["juBasis"]["leap"], true);
    EXPECT_EQ(one["chartDifferences"], ordered_json::array());
}

TEST_F(CaseCli, ExportAndImportForBackups) {
    ASSERT_EQ(qmchart("add --moment '2024-03-05 14:07' --title a" + db()).status, 0);
    ASSERT_EQ(qmchart("add --moment '2024-03-06' --title b --tags x" + db()).status, 0);
    const Outcome exported = qmchart("export" + db());
    ASSERT_EQ(exported.status, 0) << exported.err;
    const ordered_json doc = ordered_json::parse(exported.out);
    EXPECT_EQ(doc["cases"].size(), 2u);
    EXPECT_EQ(doc["cases"][1]["moment"], "2024-03-06 00:00");

    const std::string file = scratch.file("backup.json");
    ASSERT_EQ(qmchart("export --out '" + file + "'" + db()).status, 0);
    const std::string other = " --db '" + scratch.file("other.sqlite") + "'";
    const Outcome imported = qmchart("import '" + file + "'" + other);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 2, skipped 0\n");
    EXPECT_EQ(qmchart("import '" + file + "'" + other).out, "added 0, skipped 2\n");
    EXPECT_EQ(lines(qmchart("list" + other).out).size(), 2u);
}

TEST_F(CaseCli, BadArgumentsAndFilesExitWithTwoAndAMessage) {
    ASSERT_EQ(qmchart("add --moment '2024-03-05 14:07' --title a" + db()).status, 0);
    writeBytes(scratch.file("bad.json"),
               R"({"format": "qmpan-cases", "version": 1, "cases": [{"moment": "0012-01-01 00:00"}]})");
    const std::pair<std::string, const char*> bad[] = {
        {"", "subcommand"},
        {"frobnicate" + db(), "subcommand"},
        {"add --title t" + db(), "--moment"},
        {"add --moment '2024-03-05 14:07'" + db(), "--title"},
        {"add --moment '2023-02-29 10:00' --title t" + db(), "no such date"},
        {"add --moment '2024-03-05  14:07' --title t" + db(), "not a time"},
        {"add --moment '2024-03-05 14:07' --title '' " + db(), "empty"},
        {"add --moment '2024-03-05 14:07' --title t --method 六壬" + db(), "unknown method"},
        {"add --moment '2024-03-05 14:07' --title t --calendar lunar" + db(), "unknown calendar"},
        {"add --moment '2024-03-05 14:07' --title t --category 风水" + db(), "unknown category"},
        {"add --moment '2024-03-05 14:07' --title t --tags 'a,b' --db ''", "empty"},
        {"list --search ''" + db(), "empty"},
        {"show 99" + db(), "no case 99"},
        {"show abc" + db(), "not a case id"},
        {"show" + db(), "id"},
        {"import '" + scratch.file("missing.json") + "'" + db(), "cannot read"},
        {"import '" + scratch.file("bad.json") + "'" + db(), "year 12 is outside 100..9999"},
        {"export --out '" + scratch.file("no/folder/x.json") + "'" + db(), "cannot write"},
        {"list --db '" + scratch.file("no/folder/cases.sqlite") + "'", "does not exist"},
    };
    for (const auto& [args, message] : bad) {
        const Outcome run = qmchart(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << args << "\n" << run.err;
    }
    EXPECT_EQ(lines(qmchart("list" + db()).out).size(), 1u);
}

TEST_F(CaseCli, OutputThatCannotBeWrittenExitsWithOne) {
    ASSERT_EQ(qmchart("add --moment '2024-03-05 14:07' --title a" + db()).status, 0);
    for (const std::string args : {"list", "list --json", "show 1", "export"}) {
        const Outcome run = qmchart(args + db() + " >/dev/full");
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_NE(run.err.find("could not write the output"), std::string::npos) << args << ": " << run.err;
    }
}

TEST_F(CaseCli, WithoutDbUsesQmpansOwnLibrary) {
    const std::string home = scratch.file("data");
    const Outcome added = qmchart("add --moment '2024-03-05 14:07' --title 默认", "XDG_DATA_HOME='" + home + "'");
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(fileExists(home + "/qmpan/cases.sqlite"));
    const Outcome list = qmchart("list", "XDG_DATA_HOME='" + home + "'");
    EXPECT_NE(list.out.find("默认"), std::string::npos);
}

namespace {

// `qmchart case ARGS`, each argument handed over as it is.
Outcome caseCommand(const std::vector<std::string>& args, testsupport::Output output = testsupport::Output::Kept) {
    std::vector<std::string> all{"case"};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::runProgram(QMCHART_PATH, all, output);
}

}  // namespace

// What a script may hand qmchart case that it must refuse: exit status 2, a
// message naming the fault, and nothing changed.
TEST_F(CaseCli, RefusesHostileInputWithTwoAndLeavesEverythingAsItWas) {
    const std::string library = scratch.file("cases.sqlite");
    ASSERT_EQ(caseCommand({"add", "--moment", "2024-03-05 14:07", "--title", "a", "--db", library}).status, 0);
    const std::string pipe = scratch.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    writeBytes(
        scratch.file("huge-number.json"),
        R"({"format": "qmpan-cases", "version": 1, "cases": [{"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "n": 1e999999}]})");
    writeBytes(scratch.file("deep.json"), std::string(100000, '[') + std::string(100000, ']'));
    std::string words;
    for (std::size_t i = 0; i <= cases::MaxSearchWords; ++i) words += "词" + std::to_string(i) + " ";
    const std::string notes = scratch.file("notes.txt");
    writeBytes(notes, "notes\n");

    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"export", "--db", library, "--out", pipe}, "no regular file"},
        {{"export", "--db", library, "--out", scratch.path}, "a folder"},
        {{"import", scratch.file("huge-number.json"), "--db", library}, "too large or too small"},
        {{"import", scratch.file("deep.json"), "--db", library}, "more than 64 levels deep"},
        {{"import", "/dev/zero", "--db", library}, "larger than 64 MB"},
        {{"list", "--search", words, "--db", library}, "at most 64"},
        {{"add", "--moment", "2024-03-05 14:07", "--title",
          "bad\xff"
          "byte",
          "--db", library},
         "the title is not valid UTF-8"},
        {{"add", "--moment", "2024-03-05 14:07", "--title", "t", "--question", "\xc0\xaf", "--db", library},
         "the question is not valid UTF-8"},
        {{"list", "--db", notes}, "not a qmpan case library"},
    };
    for (const auto& b : bad) {
        const Outcome run = caseCommand(b.args);
        SCOPED_TRACE(b.args[0] + " " + b.args[1]);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
    }
    // The pipe is still a pipe, the notes still notes, nothing set aside.
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(bytesOf(notes), "notes\n");
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path)) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(lines(caseCommand({"list", "--db", library}).out).size(), 1u);
    // A file name that is no UTF-8 is used byte for byte.
    const std::string latin = scratch.file("old\xe9.sqlite");
    EXPECT_EQ(caseCommand({"list", "--db", latin}).status, 0);
    EXPECT_TRUE(fileExists(latin));
    EXPECT_FALSE(fileExists(scratch.file("old\xef\xbf\xbd.sqlite")));
}

// Stored texts reach the terminal with their control characters written
// out, whichever field holds them; JSON output keeps them as they are.
TEST_F(CaseCli, WritesOutControlCharactersOfEveryField) {
    const std::string attack =
        "\x1b]0;pwned\x07\x1b[2J\xc2\x9b"
        "31m";
    ordered_json entry = {{"moment", "2024-03-05 14:07"},
                          {"method", "拆补"},
                          {"title", "题"},
                          {"question", "问\n" + attack},
                          {"reading", attack},
                          {"outcome", attack},
                          {"tags", {"标"}}};
    const ordered_json doc = {{"format", "qmpan-cases"}, {"version", 1}, {"cases", {entry}}};
    writeBytes(scratch.file("attack.json"), doc.dump());
    const std::string library = scratch.file("cases.sqlite");
    ASSERT_EQ(caseCommand({"import", scratch.file("attack.json"), "--db", library}).status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "1", "--db", library}, std::vector<std::string>{"list", "--db", library}}) {
        const Outcome run = caseCommand(args);
        ASSERT_EQ(run.status, 0) << run.err;
        for (char c : run.out) {
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 0x20 || c == '\n') << args[0] << " printed control byte " << int(u);
        }
        EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos) << args[0];
    }
    const std::string shown = caseCommand({"show", "1", "--db", library}).out;
    EXPECT_NE(shown.find("Reading:   \\e]0;pwned\\x07\\e[2J\\u009B31m"), std::string::npos) << shown;
    // A question of two lines shows as two, the second indented.
    EXPECT_NE(shown.find("Question:  问\n           \\e]0;pwned"), std::string::npos) << shown;
    EXPECT_EQ(ordered_json::parse(caseCommand({"show", "1", "--json", "--db", library}).out)["reading"], attack);
}

// Help on an output that cannot take it fails as every other output does.
TEST_F(CaseCli, HelpThatCannotBeWrittenExitsWithOne) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"list", "--help"}}) {
        const Outcome run = caseCommand(args, testsupport::Output::Unwritable);
        EXPECT_EQ(run.status, 1) << args.back();
        EXPECT_NE(run.err.find("could not write the output"), std::string::npos) << run.err;
    }
}

// Six programs making their first case in one new library at once: none
// fails for finding the library busy while another makes it.
TEST_F(CaseCli, ProgramsMakingOneNewLibraryAtOnceAllSucceed) {
    for (int round = 0; round < 5; ++round) {
        const std::string library = scratch.file("new-" + std::to_string(round) + ".sqlite");
        std::string line;
        for (int n = 0; n < 6; ++n) {
            line += std::string(QMCHART_PATH) + " case add --moment '2024-03-05 14:07' --title 'p" + std::to_string(n) +
                    "' --db '" + library + "' >/dev/null & ";
        }
        const Outcome run = testsupport::runCommand("{ " + line + "wait; } ; " + std::string(QMCHART_PATH) +
                                                    " case list --db '" + library + "'");
        EXPECT_EQ(lines(run.out).size(), 6u) << "round " << round << ": " << run.err;
    }
}
