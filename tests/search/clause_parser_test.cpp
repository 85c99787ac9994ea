// Clause texts, good and bad: what each good one means, and where and why a
// bad one is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/dunjia_patterns.h"
#include "search/clause_parser.h"

namespace {

using namespace search;

struct Good {
    std::string text;
    std::string canonical;  // clauseText of the clause read
};

TEST(ClauseParser, ReadsEveryKindOfClause) {
    const std::vector<Good> cases = {
        {"开门@坤", "开门@坤"},
        {"值符@坤", "值符@坤"},
        {"not 空@坤", "not 空@坤"},
        {"no 伏吟", "not 伏吟"},
        {"NOT 马@乾宫", "not 马@乾"},
        {"非开门@西南", "not 开门@坤"},
        {"无 伏反吟", "not 伏反吟"},
        {"  天心 @ 正北　", "天心@坎"},  // blanks, an ideographic space at the end
        {"天禽", "天禽"},
        {"腾蛇@离", "螣蛇@离"},
        {"天丙@日干", "天丙@日干"},
        {"天盘丁@时干宫", "天丁@时干"},
        {"not 地己@艮", "not 地己@艮"},
        {"空亡@东北", "空@艮"},
        {"马星", "马"},
        {"not 门迫@震", "not 门迫@震"},
        {"no 入墓", "not 入墓"},
        {"天遁@离", "天遁@离"},
        {"吉格@日干", "吉格@日干"},
        {"反吟", "反吟"},
        {"五不遇时", "五不遇时"},
        {"no 时格", "not 时格"},
        {"惊门＠兑", "惊门@兑"},
    };
    for (const Good& c : cases) {
        const ParsedClause p = parseClause(c.text);
        ASSERT_TRUE(p.clause) << c.text << ": " << p.error.message;
        EXPECT_EQ(clauseText(*p.clause), c.canonical) << c.text;
        // The canonical text reads back as the same clause.
        const ParsedClause again = parseClause(c.canonical);
        ASSERT_TRUE(again.clause) << c.canonical;
        EXPECT_EQ(*again.clause, *p.clause) << c.canonical;
    }
}

TEST(ClauseParser, TypesTheWordsOnce) {
    const Clause c = *parseClause("not 地丁@日干").clause;
    EXPECT_TRUE(c.negated);
    EXPECT_EQ(c.where.kind, Where::Kind::DayStem);
    ASSERT_TRUE(std::holds_alternative<EarthStemIs>(c.fact));
    EXPECT_EQ(stemName(std::get<EarthStemIs>(c.fact).stem), "丁");

    const Clause gate = *parseClause("开门@西北").clause;
    EXPECT_EQ(gate.where, (Where{Where::Kind::Palace, Palace::Qian}));
    EXPECT_EQ(std::get<GateIs>(gate.fact).gate, *gateOfName("开门"));
    EXPECT_EQ(parseClause("开门").clause->where.kind, Where::Kind::AnyPalace);
}

struct Bad {
    std::string text;
    std::string word;     // the part the error points at ("" where a word is missing)
    std::string message;  // a part of the message
};

TEST(ClauseParser, PointsAtTheWrongWord) {
    const std::vector<Bad> cases = {
        {"", "", "empty"},
        {"   ", "   ", "empty"},
        {"开门@坤x", "坤x", "unknown palace \"坤x\""},
        {"开@坤", "开", "did you mean 开门?"},
        {"心@坤", "心", "did you mean 天心?"},
        {"丙@离", "丙", "天丙 (heaven plate) or 地丙 (earth plate)"},
        {"天甲@离", "天甲", "甲 never shows on a plate"},
        {"地盘甲", "地盘甲", "甲 never shows on a plate"},
        {"坤", "坤", "is a place: write it after @"},
        {"开门 值符@坤", "值符", "a clause names one thing"},
        {"伏吟@坤", "@坤", "belongs to the whole chart"},
        {"no 五不遇时@离", "@离", "belongs to the whole chart"},
        {"开门@", "@", "a palace must follow @"},
        {"开门@  ", "@", "a palace must follow @"},
        {"@坤", "@", "a word must come before @"},
        {"not", "", "a word must follow \"not\""},
        {"not @坤", "@", "a word must come before @"},
        {"开门@坤@离", "@", "one @"},
        {"开门@中五", "中五", "the centre"},
        {"开门@北方", "北方", "unknown palace"},
        {"青龙返首", "青龙返首", "unknown word \"青龙返首\""},
        {"nothing", "nothing", "unknown word"},  // "not" only counts as a word of its own
    };
    for (const Bad& c : cases) {
        const ParsedClause p = parseClause(c.text);
        ASSERT_FALSE(p.clause) << c.text;
        EXPECT_EQ(c.text.substr(p.error.offset, p.error.length), c.word) << c.text;
        EXPECT_NE(p.error.message.find(c.message), std::string::npos) << c.text << ": " << p.error.message;
    }
    // A missing word is pointed at where it should have been; of two @, the second.
    EXPECT_EQ(parseClause("not").error.offset, 3u);
    EXPECT_EQ(parseClause("not  ").error.offset, 3u);
    EXPECT_EQ(parseClause("开门@坤@离").error.offset, std::string("开门@坤").size());
}

TEST(ClauseParser, KnowsEveryTagTheEngineGives) {
    const std::vector<std::string_view> tags = chart::dunjiaPatternTags();
    ASSERT_EQ(static_cast<int>(tags.size()), PatternTagCount);
    for (std::string_view tag : tags) {
        const ParsedClause p = parseClause(std::string(tag) + "@离");
        ASSERT_TRUE(p.clause) << tag;
        EXPECT_EQ(patternTagName(std::get<PatternIs>(p.clause->fact).tag), tag);
        // By tradition every one of the seventeen is a 吉格.
        EXPECT_TRUE(isLuckyPattern(std::get<PatternIs>(p.clause->fact).tag)) << tag;
    }
}

}  // namespace
