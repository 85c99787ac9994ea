// qmchart case: the subcommands, their output, and their exit statuses.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>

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
    QFile malformed(QString::fromStdString(scratch.file("bad.json")));
    ASSERT_TRUE(malformed.open(QIODevice::WriteOnly));
    malformed.write(R"({"format": "qmpan-cases", "version": 1, "cases": [{"moment": "0012-01-01 00:00"}]})");
    malformed.close();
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
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home + "/qmpan/cases.sqlite")));
    const Outcome list = qmchart("list", "XDG_DATA_HOME='" + home + "'");
    EXPECT_NE(list.out.find("默认"), std::string::npos);
}
