#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "interpret/gbk_length.h"
#include "interpret/notes.h"
#include "interpret/program_texts.h"

using namespace interpret;

namespace {

const std::vector<std::string> PlateStems = {"乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

std::vector<std::string> combinationKeys() {
    std::vector<std::string> keys;
    for (const auto& heaven : PlateStems) {
        for (const auto& earth : PlateStems) keys.push_back(heaven + "加" + earth);
    }
    return keys;
}

struct Table {
    const char* name;
    std::string_view (*lookup)(std::string_view);
    std::vector<std::string> keys;
    std::string_view fallback;
    int minLength;  // GBK bytes
    int maxLength;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"stem combinations", stemCombinationText, combinationKeys(), StemCombinationDefault, 134, 750},
        {"spirits", spiritText, {"值符", "螣蛇", "太阴", "六合", "白虎", "玄武", "九地", "九天"},
         SpiritDefault, 79, 289},
        {"stars", starText, {"天禽", "天蓬", "天芮", "天任", "天冲", "天辅", "天英", "天柱", "天心"},
         StarDefault, 406, 1097},
        {"gates", gateText, {"休门", "生门", "伤门", "杜门", "景门", "死门", "惊门", "开门"},
         GateDefault, 149, 343},
        {"palaces", palaceText, {"乾宫", "坎宫", "艮宫", "巽宫", "震宫", "离宫", "坤宫", "兑宫"},
         PalaceDefault, 49, 190},
        {"stems", stemText, PlateStems, StemDefault, 245, 655},
    };
    return all;
}

bool holdsLineBreak(std::string_view text) { return text.find('\n') != std::string_view::npos; }

}  // namespace

TEST(NoteTables, EveryKeyHasItsOwnNoteOfTheRightLength) {
    for (const Table& table : tables()) {
        std::vector<std::string_view> seen;
        for (const auto& key : table.keys) {
            std::string_view note = table.lookup(key);
            EXPECT_NE(note, table.fallback) << table.name << " " << key;
            EXPECT_GE(gbkLength(note), table.minLength) << table.name << " " << key;
            EXPECT_LE(gbkLength(note), table.maxLength) << table.name << " " << key;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), note), 0)
                << table.name << " " << key << " repeats another key's note";
            seen.push_back(note);
        }
    }
}

TEST(NoteTables, MissingKeysGiveTheTableDefault) {
    struct Case {
        std::string_view (*lookup)(std::string_view);
        std::string key;
        std::string_view expected;
    };
    const Case cases[] = {
        {stemCombinationText, "甲加戊", "等待中..."},
        {stemCombinationText, "乙加甲", "等待中..."},
        {stemCombinationText, "乙戊", "等待中..."},
        {stemCombinationText, "乙加戊 ", "等待中..."},
        {stemCombinationText, "", "等待中..."},
        {spiritText, "值", "八神错误..."},
        {spiritText, "勾陈", "八神错误..."},
        {starText, "天地", "九星错误..."},
        {starText, "蓬", "九星错误..."},
        {starText, "戊禽芮", "九星错误..."},
        {gateText, "休", "八门错误..."},
        {gateText, "中门", "八门错误..."},
        {palaceText, "中五", "九宫错误..."},
        {palaceText, "乾", "九宫错误..."},
        {stemText, "", "天干错误..."},
        {stemText, "甲", "天干错误..."},
        {stemText, "乙加戊", "天干错误..."},
        {stemText, std::string("\xE4\xB9", 2), "天干错误..."},  // a cut-off 乙
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookup(c.key), c.expected) << c.key;
}

TEST(NoteTables, CombinationAndPalaceNotesOpenWithTheirKey) {
    for (const auto& key : combinationKeys()) {
        EXPECT_TRUE(stemCombinationText(key).starts_with(key + "，")) << key;
    }
    for (const auto& key : tables()[4].keys) {
        EXPECT_TRUE(palaceText(key).starts_with(key + "：")) << key;
    }
}

TEST(NoteTables, NotesCarryTheirElementAndStarsTheirVerse) {
    for (const Table& table : tables()) {
        const std::string_view name = table.name;
        if (name == "spirits" || name == "gates" || name == "stems" || name == "stars") {
            for (const auto& key : table.keys) {
                EXPECT_NE(table.lookup(key).find("五行属"), std::string_view::npos) << key;
            }
        }
    }
    for (const auto& key : tables()[2].keys) {
        EXPECT_NE(starText(key).find("古称"), std::string_view::npos) << key;
        EXPECT_NE(starText(key).find("诗曰："), std::string_view::npos) << key;
    }
}

TEST(NoteTables, OnlyOneStemNoteBreaksItsLine) {
    int stemNotesWithBreak = 0;
    for (const auto& key : PlateStems) stemNotesWithBreak += holdsLineBreak(stemText(key)) ? 1 : 0;
    EXPECT_EQ(stemNotesWithBreak, 1);
    for (const Table& table : tables()) {
        if (std::string_view(table.name) == "stems") continue;
        for (const auto& key : table.keys) {
            EXPECT_FALSE(holdsLineBreak(table.lookup(key))) << table.name << " " << key;
        }
    }
}

TEST(StarNotesForLabel, LodgedCentreStarShowsBothNotes) {
    const std::string both = std::string(starText("天禽")) + "\n\n" + std::string(starText("天芮"));
    for (const auto& stem : PlateStems) EXPECT_EQ(starNotesForLabel(stem + "禽芮"), both) << stem;
    EXPECT_EQ(starNotesForLabel("禽芮"), both);

    EXPECT_EQ(starNotesForLabel("天蓬"), starText("天蓬"));
    EXPECT_EQ(starNotesForLabel("天芮"), starText("天芮"));
    EXPECT_EQ(starNotesForLabel("戊禽"), StarDefault);
    EXPECT_EQ(starNotesForLabel("芮"), StarDefault);
    EXPECT_EQ(starNotesForLabel(""), StarDefault);
}

TEST(GbkLength, CountsAsciiOnceAndOtherCharactersTwice) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"乙加戊", 6},
        {"Ver 内测版", 10},
        {"，：“”", 8},
        {"\xF0\xA0\x80\x80", 2},        // a four-byte character
        {std::string("\xE4\xB9", 2), 4},  // a cut-off character: two stray bytes
        {"\x80" "a", 3},                 // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(gbkLength(c.text), c.expected) << c.text;
}

TEST(ProgramTexts, AreFilledAndSayWhatTheyShould) {
    const std::string_view version = versionText();
    for (std::string_view part : {"澄衡阁国学排盘系统", "qmpan", "0.1 内测版", "天乙", "拆补", "阴盘",
                                  "作者：澄衡阁", "见“交流论坛”"}) {
        EXPECT_NE(version.find(part), std::string_view::npos) << part;
    }
    EXPECT_FALSE(aboutText().empty());
    EXPECT_EQ(tianYiIntroTitle(), "天乙遁甲");
    EXPECT_NE(tianYiIntroText1().find("冬至"), std::string_view::npos);
    EXPECT_NE(tianYiIntroText1().find("四十五日"), std::string_view::npos);
    EXPECT_NE(tianYiIntroText2().find("五日"), std::string_view::npos);
    // The eight periods, the days left before the next 冬至, the two polarities
    // and the direction of the hidden-stem walk.
    for (std::string_view part : {"三百六十日", "大雪下元", "冬至至芒种四段用阳遁", "夏至至大雪四段用阴遁"}) {
        EXPECT_NE(tianYiIntroText1().find(part), std::string_view::npos) << part;
    }
    EXPECT_NE(tianYiIntroText2().find("阳遁顺行、阴遁逆行"), std::string_view::npos);
    EXPECT_NE(aboutText().find("右侧的格局信息框"), std::string_view::npos);
    // The quotation's source could not be confirmed: no book is named.
    EXPECT_TRUE(splashAttribution().starts_with("——"));
    EXPECT_EQ(splashAttribution().find("《"), std::string_view::npos);
    EXPECT_EQ(readingGuideTitle(), "如何读盘");
    for (std::string_view part : {"日干", "时干", "用神", "门迫", "八门", "九星", "八神"}) {
        EXPECT_NE(readingGuideText().find(part), std::string_view::npos) << part;
    }
    EXPECT_FALSE(taibaiChapterText().empty());
    EXPECT_NE(taibaiChapterText().find("今天是反吟"), std::string_view::npos);
    // The 起局方法 page names each idea and each point the program decides.
    EXPECT_EQ(setUpMethodsTitle(), "起局方法");
    for (std::string_view part : {"超神", "接气", "正授", "置闰", "芒种", "大雪", "茅山", "拆补", "九日", "十日", "二十三时",
                                  "月将", "一百二十小时"}) {
        EXPECT_NE(setUpMethodsText().find(part), std::string_view::npos) << part;
    }
}
