// qmchart's place and clock flags: what they put in the JSON, and what they
// refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#ifdef _WIN32
#include <filesystem>
#endif

#include "command_run.h"
#include "nlohmann/json.hpp"

namespace {

using Args = std::vector<std::string>;

testsupport::CommandResult qmchart(const Args& args) {
    return testsupport::runProgram(QMCHART_PATH, args, testsupport::Output::Kept);
}

TEST(QmchartPlace, JsonNamesTheRulesOnlyWhenTheyAreNotTheDefault) {
    const auto plain = qmchart({"--json", "2024-03-05", "11:00"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto p = nlohmann::json::parse(plain.out);
    for (const char* key : {"timeBasis", "place", "localMoment", "utcMoment", "ziRule"}) EXPECT_FALSE(p.contains(key)) << key;
    EXPECT_FALSE(p["header"].contains("timeLine"));

    const auto urumqi = qmchart({"--json", "--city", "乌鲁木齐", "--time-basis", "true", "2024-03-05", "11:00"});
    ASSERT_EQ(urumqi.status, 0) << urumqi.err;
    const auto j = nlohmann::json::parse(urumqi.out);
    EXPECT_EQ(j["timeBasis"], "true");
    EXPECT_EQ(j["place"]["name"], "乌鲁木齐");
    EXPECT_EQ(j["place"]["zone"], "Asia/Shanghai");
    EXPECT_NEAR(j["place"]["longitude"].get<double>(), 87.6, 0.01);
    EXPECT_NEAR(j["place"]["latitude"].get<double>(), 43.8, 0.01);
    EXPECT_EQ(j["utcMoment"], "2024-03-05 03:00:00");
    EXPECT_EQ(j["localMoment"].get<std::string>().substr(0, 16), "2024-03-05 08:38");
    EXPECT_EQ(j["ziRule"], 23);
    EXPECT_EQ(j["moment"]["hour"], 11);  // as typed
    EXPECT_EQ(j["pillars"][3], "丙辰");
    EXPECT_EQ(p["pillars"][3], "戊午");

    // The text grid says it under the date line.
    const auto grid = qmchart({"--city", "乌鲁木齐", "--time-basis", "true", "2024-03-05", "11:00"});
    EXPECT_NE(grid.out.find("\n真太阳时 乌鲁木齐 东经87°36′ 08:38（北京时间 11:00）\n"), std::string::npos) << grid.out;
    EXPECT_EQ(qmchart({"2024-03-05", "11:00"}).out.find("北京时间"), std::string::npos);

    // The midnight rule alone, in Beijing time, by pinyin and English names too.
    const auto late = qmchart({"--json", "--zi", "0", "2024-03-05", "23:30"});
    ASSERT_EQ(late.status, 0) << late.err;
    const auto l = nlohmann::json::parse(late.out);
    EXPECT_EQ(l["timeBasis"], "beijing");
    EXPECT_FALSE(l.contains("place"));
    EXPECT_EQ(l["ziRule"], 0);
    EXPECT_EQ(l["pillars"][2], "戊辰");
    EXPECT_EQ(l["pillars"][3], "甲子");
    for (const char* name : {"wulumuqi", "Urumqi", "乌鲁木齐"}) {
        const auto r = qmchart({"--json", "--city", name, "--time-basis", "mean", "2024-03-05", "11:00"});
        EXPECT_EQ(nlohmann::json::parse(r.out)["place"]["name"], "乌鲁木齐") << name;
    }
    // A longitude typed by hand: the moment is Beijing time.
    const auto hand = qmchart({"--json", "--longitude", "87.6", "--time-basis", "mean", "2024-03-05", "11:00"});
    const auto h = nlohmann::json::parse(hand.out);
    EXPECT_EQ(h["localMoment"], "2024-03-05 08:50:24");
    EXPECT_FALSE(h["place"].contains("name"));
    EXPECT_EQ(h["place"]["zone"], "");
}

TEST(QmchartPlace, RefusesReadingsTheClockNeverShowedOrShowedTwice) {
    const auto skipped = qmchart({"--city", "纽约", "--time-basis", "clock", "2024-03-10", "02:30"});
    EXPECT_EQ(skipped.status, 2);
    EXPECT_EQ(skipped.out, "");
    EXPECT_NE(skipped.err.find("never showed"), std::string::npos) << skipped.err;
    EXPECT_NE(skipped.err.find("2024-03-10 07:30 UTC"), std::string::npos) << skipped.err;
    EXPECT_NE(skipped.err.find("2024-03-10 06:30 UTC"), std::string::npos) << skipped.err;
    const auto twice = qmchart({"--city", "New York", "--time-basis", "clock", "2024-11-03", "01:30"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("showed twice"), std::string::npos) << twice.err;
    // Standard time says which; an hour later the clock is plain again.
    EXPECT_EQ(qmchart({"--city", "New York", "--time-basis", "clock", "--no-dst", "2024-11-03", "01:30"}).status, 0);
    EXPECT_EQ(qmchart({"--city", "New York", "--time-basis", "clock", "2024-03-10", "03:30"}).status, 0);
}

TEST(QmchartPlace, RefusesBadFlags) {
    const Args bad[] = {
        {"--zi", "5", "2024-03-05"},
        {"--time-basis", "solar", "2024-03-05"},
        {"--time-basis", "mean", "2024-03-05"},
        {"--city", "乌鲁木齐", "2024-03-05"},
        {"--city", "没有这个城市", "--time-basis", "clock", "2024-03-05"},
        {"--longitude", "200", "--time-basis", "mean", "2024-03-05"},
        {"--longitude", "87.6x", "--time-basis", "mean", "2024-03-05"},
        {"--zone", "Mars/Olympus", "--time-basis", "clock", "2024-03-05"},
        {"--longitude", "87.6", "--time-basis", "mean", "--no-dst", "2024-03-05"},
    };
    for (const Args& args : bad) {
        const auto r = qmchart(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(QmchartPlace, FindSearchesInThePlacesTime) {
    const auto r = qmchart({"find", "--from", "2024-03-05", "--to", "2024-03-05", "--city", "乌鲁木齐", "--time-basis",
                            "mean", "--where", "值符", "--json", "--limit", "12"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One moment for each two-hour period of the local day: its hour pillars
    // run through the twelve branches, 子 first.
    std::vector<std::string> hours;
    std::size_t start = 0;
    while (start < r.out.size()) {
        const std::size_t end = r.out.find('\n', start);
        const auto j = nlohmann::json::parse(r.out.substr(start, end - start));
        EXPECT_EQ(j["timeBasis"], "mean");
        hours.push_back(j["pillars"][3].get<std::string>());
        start = end + 1;
    }
    ASSERT_EQ(hours.size(), 12u);
    const char* branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NE(hours[i].find(branches[i]), std::string::npos) << i << hours[i];
    EXPECT_EQ(qmchart({"find", "--from", "2024-03-05", "--to", "2024-03-05", "--zi", "7", "--where", "值符"}).status, 2);
}

#ifdef _WIN32

// A Windows qmchart reads the copy of the time-zone database in data\tzdata
// beside it, wherever it was put: in a folder with a Chinese name it finds
// it, and without it (no folder, or an empty one) it knows no zone and
// refuses a city, never reading its clock as Beijing time, and never failing
// otherwise.
TEST(QmchartPlace, ReadsTheZoneDataBesideItselfOrRefusesACityWithoutIt) {
    namespace fs = std::filesystem;
    const fs::path program = fs::u8path(QMCHART_PATH);
    const fs::path data = program.parent_path() / "data" / "tzdata";
    ASSERT_TRUE(fs::exists(data / "version")) << "the build puts the database beside qmchart";
    const Args cityClock{"--city", "纽约", "--time-basis", "clock", "2024-03-05", "12:00"};
    const auto expected = qmchart(cityClock);
    ASSERT_EQ(expected.status, 0) << expected.err;

    enum class Data { Copied, Missing, EmptyFolder };
    const struct {
        const char* folder;
        Data data;
    } cases[] = {{"排盘 程序", Data::Copied}, {"without-data", Data::Missing}, {"empty-data", Data::EmptyFolder}};
    const fs::path scratch = fs::u8path(::testing::TempDir()) / "qmchart-zone-data";
    for (const auto& c : cases) {
        const fs::path folder = scratch / fs::u8path(c.folder);
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(program, folder / "qmchart.exe");
        if (c.data != Data::Missing) fs::create_directories(folder / "data" / "tzdata");
        if (c.data == Data::Copied) fs::copy(data, folder / "data" / "tzdata", fs::copy_options::recursive);
        const std::u8string path = (folder / "qmchart.exe").u8string();
        const auto r = testsupport::runProgram(std::string(path.begin(), path.end()), cityClock);
        if (c.data == Data::Copied) {
            EXPECT_EQ(r.status, 0) << c.folder << ": " << r.err;
            EXPECT_EQ(r.out, expected.out) << c.folder;
        } else {
            EXPECT_EQ(r.status, 2) << c.folder;
            EXPECT_EQ(r.out, "") << c.folder;
            EXPECT_NE(r.err.find("no time-zone data"), std::string::npos) << c.folder << ": " << r.err;
            // Beijing time and a longitude need no zone.
            const auto byLongitude = testsupport::runProgram(std::string(path.begin(), path.end()),
                                                             {"--longitude", "87.6", "--time-basis", "true", "2024-03-05"});
            EXPECT_EQ(byLongitude.status, 0) << c.folder << ": " << byLongitude.err;
        }
    }
    fs::remove_all(scratch);
}

#endif

}  // namespace
