#include <gtest/gtest.h>

#include "file_filter.h"

namespace vantrel {
namespace {

TEST(ParseFileFilter, SplitsDescriptionPatternPairs) {
    const auto filters = parseFileFilter("图像文件(*.bmp)|*.bmp|所有文件(*.*)|*.*");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "图像文件(*.bmp)");
    EXPECT_EQ(filters[0].pattern, "*.bmp");
    EXPECT_EQ(filters[1].description, "所有文件(*.*)");
    EXPECT_EQ(filters[1].pattern, "*.*");
}

TEST(ParseFileFilter, IncompleteOrEmptyTextsGiveOnlyWholePairs) {
    EXPECT_TRUE(parseFileFilter("").empty());
    EXPECT_TRUE(parseFileFilter("图像文件").empty());
    EXPECT_EQ(parseFileFilter("a|*.a|b").size(), 1u);
    EXPECT_EQ(parseFileFilter("a|*.a|").size(), 1u);
    const auto noPattern = parseFileFilter("a|");
    ASSERT_EQ(noPattern.size(), 1u);
    EXPECT_EQ(noPattern[0].pattern, "");
}

TEST(QtNameFilter, KeepsDescriptionsThatAlreadyShowTheirPatterns) {
    struct Case {
        FileFilter filter;
        const char* expected;
    };
    const Case cases[] = {
        {{"图像文件(*.bmp)", "*.bmp"}, "图像文件(*.bmp)"},
        {{"图像文件", "*.bmp"}, "图像文件 (*.bmp)"},
        {{"图片", "*.jpg;*.jpeg"}, "图片 (*.jpg *.jpeg)"},
        {{"图片(*.jpg *.jpeg)", "*.jpg;*.jpeg"}, "图片(*.jpg *.jpeg)"},
        {{"", "*.txt"}, "(*.txt)"},
        {{"任意", ""}, "任意 (*)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtNameFilter(c.filter), c.expected) << c.filter.description << " | " << c.filter.pattern;
    }
}

TEST(PatternSuffix, IsTheFirstWildcardWithoutItsStar) {
    struct Case {
        const char* pattern;
        const char* suffix;
    };
    const Case cases[] = {
        {"*.bmp", ".bmp"}, {"*.tar.gz", ".tar.gz"}, {"*.jpg;*.jpeg", ".jpg"}, {"*.*", ""},
        {"*", ""},         {"*.htm?", ""},          {"readme.txt", ""},       {"", ""},
        {"*[ab].x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(suffixOfPattern(c.pattern), c.suffix) << c.pattern;
}

TEST(PatternSuffix, IsAppendedOnlyWhenThePathLacksIt) {
    struct Case {
        const char* path;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/chart", "*.bmp", "/home/u/chart.bmp"},
        {"/home/u/chart.bmp", "*.bmp", "/home/u/chart.bmp"},
        {"/home/u/chart.txt", "*.bmp", "/home/u/chart.txt.bmp"},
        {"/home/u/chart.BMP", "*.bmp", "/home/u/chart.BMP.bmp"},
        {"/home/u/notes", "*.*", "/home/u/notes"},
        {"/home/u/notes", "", "/home/u/notes"},
        {"/home/u/图表", "*.bmp", "/home/u/图表.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(withPatternSuffix(c.path, c.pattern), c.expected) << c.path;
}

TEST(PatternSuffix, AnyOfTheOfferedSuffixesIsKept) {
    const std::vector<FileFilter> filters = parseFileFilter("PNG 图片(*.png)|*.png|BMP 图片(*.bmp)|*.bmp|所有文件|*.*");
    struct Case {
        const char* path;
        std::size_t chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"/p/奇门", 0, "/p/奇门.png"},   {"/p/奇门", 1, "/p/奇门.bmp"}, {"/p/奇门", 2, "/p/奇门"},
        {"/p/a.bmp", 0, "/p/a.bmp"},     {"/p/a.png", 1, "/p/a.png"},   {"/p/a.txt", 0, "/p/a.txt.png"},
        {"/p/a.PNG", 1, "/p/a.PNG.bmp"}, {"/p/a", 7, "/p/a"},
    };
    for (const Case& c : cases) EXPECT_EQ(withSuffixFor(c.path, filters, c.chosen), c.expected) << c.path;
}

}  // namespace
}  // namespace vantrel
