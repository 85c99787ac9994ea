#include <gtest/gtest.h>

#include <string>

#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

using namespace ganzhi;

TEST(GanZhiName, CycleIndices) {
    EXPECT_EQ(ganZhiName(1), "甲子");
    EXPECT_EQ(ganZhiName(2), "乙丑");
    EXPECT_EQ(ganZhiName(11), "甲戌");
    EXPECT_EQ(ganZhiName(12), "乙亥");
    EXPECT_EQ(ganZhiName(60), "癸亥");
    EXPECT_EQ(ganZhiName(0), "癸亥");
    EXPECT_EQ(ganZhiName(61), "甲子");
    EXPECT_EQ(ganZhiName(-59), "甲子");
}

TEST(GanZhiName, AllSixtyDistinctAndConsistentWithNumbers) {
    for (int g = 1; g <= 60; ++g) {
        std::string name = ganZhiName(g);
        EXPECT_EQ(firstCharacter(name), nameAt(StemNames, stemNumberOf(g))) << g;
        EXPECT_EQ(lastCharacter(name), nameAt(BranchNames, branchNumberOf(g))) << g;
        for (int h = 1; h < g; ++h) EXPECT_NE(name, ganZhiName(h));
    }
}

TEST(Numerals, DigitsAndYears) {
    EXPECT_EQ(chineseNumeral(0), "零");
    EXPECT_EQ(chineseNumeral(9), "九");
    EXPECT_EQ(chineseNumeral(10), "");
    EXPECT_EQ(chineseNumeral(-1), "");
    EXPECT_EQ(yearNumerals("2024"), "二零二四");
    EXPECT_EQ(yearNumerals("1900"), "一九零零");
    EXPECT_EQ(yearNumerals("2a"), "二零");
    EXPECT_EQ(yearNumerals("年"), "零");
    EXPECT_EQ(yearNumerals(""), "");
}

TEST(Xun, DecadesHeadsAndVoids) {
    struct Case {
        const char* pair;
        const char* xun;
        const char* head;
        const char* voids;
    };
    const Case cases[] = {
        {"甲子", "甲子旬", "甲子戊", "戌亥"}, {"癸酉", "甲子旬", "甲子戊", "戌亥"},
        {"辛巳", "甲戌旬", "甲戌己", "申酉"}, {"戊子", "甲申旬", "甲申庚", "午未"},
        {"癸卯", "甲午旬", "甲午辛", "辰巳"}, {"壬子", "甲辰旬", "甲辰壬", "寅卯"},
        {"庚申", "甲寅旬", "甲寅癸", "子丑"}, {"癸亥", "甲寅旬", "甲寅癸", "子丑"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xunOf(c.pair), c.xun) << c.pair;
        EXPECT_EQ(xunHead(c.pair), c.head) << c.pair;
        EXPECT_EQ(voidBranches(xunHead(c.pair)), c.voids) << c.pair;
    }
}

TEST(Xun, TextsThatAreNoPairGiveEmpty) {
    for (const char* text : {"甲乙", "", "甲", "子甲", "甲丑", "甲子 "}) {
        EXPECT_EQ(xunOf(text), "") << text;
        EXPECT_EQ(xunHead(text), "") << text;
        EXPECT_EQ(voidBranches(xunHead(text)), "") << text;
    }
    // The argument of voidBranches must be the head with its stem.
    EXPECT_EQ(voidBranches("甲寅旬"), "");
    EXPECT_EQ(voidBranches("甲寅 癸"), "");
}

TEST(MonthGeneral, AllTermsAndUnknown) {
    EXPECT_EQ(monthGeneralOf("立春"), "子");
    EXPECT_EQ(monthGeneralOf("雨水"), "亥");
    EXPECT_EQ(monthGeneralOf("冬至"), "丑");
    EXPECT_EQ(monthGeneralOf("大雪"), "寅");
    EXPECT_EQ(monthGeneralOf(""), "未知节气");
    EXPECT_EQ(monthGeneralOf("立春 "), "未知节气");
    // The general moves one branch backward at every middle term.
    for (int k = 1; k <= 24; ++k) {
        const int generalIndex = indexOf(BranchNames, monthGeneralOf(TermNameTable[static_cast<std::size_t>(k - 1)]));
        const int expected = ((12 - (k / 2)) % 12) + 1;  // 立春 子, 雨水/惊蛰 亥, …
        EXPECT_EQ(generalIndex, expected) << TermNameTable[static_cast<std::size_t>(k - 1)];
    }
}

TEST(Horse, BranchTriads) {
    EXPECT_EQ(horseOf("庚申"), "寅");
    EXPECT_EQ(horseOf("乙亥"), "巳");
    EXPECT_EQ(horseOf("甲午"), "申");
    EXPECT_EQ(horseOf("丁酉"), "亥");
    EXPECT_EQ(horseOf("子"), "寅");
    EXPECT_EQ(horseOf("甲"), "时干错误");
    EXPECT_EQ(horseOf(""), "时干错误");
}

TEST(Noble, BothColumnsAndErrors) {
    EXPECT_EQ(nobleOf(1, "庚"), "丑");
    EXPECT_EQ(nobleOf(0, "辛"), "午");
    EXPECT_EQ(nobleOf(1, "甲"), "未");
    EXPECT_EQ(nobleOf(0, "甲"), "丑");
    EXPECT_EQ(nobleOf(2, "甲"), "丑");  // any flag but 1 reads the 阴遁 column
    EXPECT_EQ(nobleOf(1, "子"), "日干支错误");
    EXPECT_EQ(nobleOf(0, ""), "日干支错误");
}

TEST(Elements, PalacesGatesStems) {
    EXPECT_EQ(branchPalaceElement("寅"), "土");
    EXPECT_EQ(branchPalaceElement("巳"), "木");
    EXPECT_EQ(branchPalaceElement("亥"), "金");
    EXPECT_EQ(branchPalaceElement("甲"), "八门错误");
    EXPECT_EQ(gateElement("休门"), "水");
    EXPECT_EQ(gateElement("死门"), "土");
    EXPECT_EQ(gateElement("开门"), "金");
    EXPECT_EQ(gateElement("休"), "八门错误");
    EXPECT_EQ(stemElement("甲"), "木");
    EXPECT_EQ(stemElement("癸"), "水");
    EXPECT_EQ(stemElement("子"), "干错误");
}

TEST(Utf8, CharactersOfMixedTexts) {
    EXPECT_EQ(characterCount("戊禽芮"), 3u);
    EXPECT_EQ(firstCharacter("戊禽芮"), "戊");
    EXPECT_EQ(lastCharacter("戊禽芮"), "芮");
    EXPECT_EQ(lastCharacter("a\xE4"), "\xE4");  // a cut sequence stays one byte
    EXPECT_EQ(characterCount(""), 0u);
}
