// Full-text search over title, question, reading, outcome and tags: Chinese
// words of any length, several words, and query text that looks like syntax.
#include <gtest/gtest.h>

#include <algorithm>

#include "case_test_support.h"
#include "search_words.h"

using namespace casetest;

namespace {

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        library = openClean(scratch.file("cases.sqlite"));
        ASSERT_TRUE(library);
        cases::CaseDraft money = draft("问财运");
        money.question = "今年财运如何";
        money.tags = {"年运"};
        cases::CaseDraft marriage = draft("婚事");
        marriage.reading = "六合临门，婚姻可成";
        marriage.outcome = "秋天成婚";
        cases::CaseDraft trip = draft("Gold trip");
        trip.question = "50%_off \"quoted\" AND NEAR(x) * a-b";
        trip.tags = {"出行"};
        cases::CaseDraft lost = draft("失物");
        lost.outcome = "钥匙在车里找到";
        for (const auto& d : {money, marriage, trip, lost}) add(*library, d);
    }

    std::vector<std::string> find(const std::string& text) const {
        cases::CaseQuery q;
        q.text = text;
        std::vector<std::string> t = titles(*library, q);
        std::sort(t.begin(), t.end());
        return t;
    }

    Scratch scratch;
    std::unique_ptr<cases::CaseLibrary> library;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Search, FindsChineseWordsOfAnyLength) {
    EXPECT_EQ(find("财运"), (V{"问财运"}));        // two characters: in the title and the question
    EXPECT_EQ(find("婚姻"), (V{"婚事"}));          // two characters, only in the reading
    EXPECT_EQ(find("婚"), (V{"婚事"}));            // one character
    EXPECT_EQ(find("车里"), (V{"失物"}));          // two characters in the outcome
    EXPECT_EQ(find("财运如何"), (V{"问财运"}));    // trigram index
    EXPECT_EQ(find("婚姻可成"), (V{"婚事"}));
    EXPECT_EQ(find("年运"), (V{"问财运"}));        // a tag
    EXPECT_EQ(find("出行"), (V{"Gold trip"}));
    EXPECT_EQ(find("财运 今年"), (V{"问财运"}));   // every word must occur
    EXPECT_EQ(find("财运 婚姻"), V{});
    EXPECT_EQ(find("婚\u3000秋天成婚"), (V{"婚事"}));  // the ideographic space separates words
    EXPECT_EQ(find("没有的词"), V{});
    EXPECT_EQ(find(""), (V{"Gold trip", "失物", "婚事", "问财运"}));
}

TEST_F(Search, IgnoresLetterCaseOfAsciiAndTakesSyntaxAsText) {
    EXPECT_EQ(find("gold"), (V{"Gold trip"}));
    EXPECT_EQ(find("GO"), (V{"Gold trip"}));
    EXPECT_EQ(find("\"quoted\""), (V{"Gold trip"}));
    EXPECT_EQ(find("50%_off"), (V{"Gold trip"}));
    EXPECT_EQ(find("%_"), (V{"Gold trip"}));
    EXPECT_EQ(find("%"), (V{"Gold trip"}));
    EXPECT_EQ(find("AND"), (V{"Gold trip"}));
    EXPECT_EQ(find("NEAR(x)"), (V{"Gold trip"}));
    EXPECT_EQ(find("*"), (V{"Gold trip"}));
    EXPECT_EQ(find("a-b"), (V{"Gold trip"}));
    // Texts that would be operators or wildcards match only themselves.
    EXPECT_EQ(find("OR"), V{});
    EXPECT_EQ(find("\""), (V{"Gold trip"}));
    EXPECT_EQ(find("财运\" OR \"婚姻"), V{});
    EXPECT_EQ(find("%财%"), V{});
    EXPECT_EQ(find("'; DROP TABLE cases; --"), V{});
    EXPECT_EQ(caseCount(*library), 4);
}

TEST_F(Search, FollowsEditsAndCombinesWithFilters) {
    cases::CaseQuery q;
    q.text = "问财";
    q.limit = 0;
    const cases::CasePage page = *library->findCases(q);
    ASSERT_EQ(page.cases.size(), 1u);
    cases::CaseRecord r = *library->getCase(page.cases[0].id);
    r.question = "官司输赢";
    r.tags = {};
    ASSERT_TRUE(library->updateCase(r.id, r));
    EXPECT_EQ(find("今年"), V{});
    EXPECT_EQ(find("年运"), V{});
    EXPECT_EQ(find("官司输赢"), (V{"问财运"}));

    q.text = "官司";
    q.method = chart::ChartMethod::TianYi;
    EXPECT_TRUE(titles(*library, q).empty());
    q.method = chart::ChartMethod::ChaiBu;
    EXPECT_EQ(titles(*library, q), (V{"问财运"}));
}

TEST(SearchWords, QuotesLongWordsAndKeepsShortOnesForTheScan) {
    const cases::detail::SearchWords w = cases::detail::searchWords("  财运如何 婚 say\"hi\" Ab\t\x01x ");
    EXPECT_EQ(w.match, "\"财运如何\" \"say\"\"hi\"\"\"");
    EXPECT_EQ(w.shortWords, (std::vector<std::string>{"婚", "ab", "x"}));
}

// A word given many times is one word; more than MaxSearchWords different
// words are refused before SQLite sees them, and that many still work.
TEST_F(Search, MergesRepeatedWordsAndRefusesTooManyDifferentOnes) {
    std::string repeated;
    for (int i = 0; i < 1000; ++i) repeated += i % 2 ? "财运 " : "GOLD gold 财运如何 ";
    EXPECT_EQ(find(repeated), V{});  // "gold" is in another case than 财运
    std::string same;
    for (int i = 0; i < 1000; ++i) same += "财运 婚 ";
    EXPECT_EQ(find(same), V{});
    std::string money;
    for (int i = 0; i < 1000; ++i) money += "财运 问财 ";
    EXPECT_EQ(find(money), (V{"问财运"}));

    const auto words = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += "w" + std::to_string(i) + (i % 2 ? " " : "长词 ");
        return text;
    };
    cases::CaseQuery most;
    most.text = words(cases::MaxSearchWords);
    const cases::Result<cases::CasePage> atLimit = library->findCases(most);
    ASSERT_TRUE(atLimit) << atLimit.error.message;
    EXPECT_EQ(atLimit->total, 0);
    cases::CaseQuery tooMany;
    tooMany.text = words(cases::MaxSearchWords + 1);
    const cases::Result<cases::CasePage> refused = library->findCases(tooMany);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error.kind, cases::ErrorKind::BadInput);
    EXPECT_EQ(refused.error.fault, cases::Fault::TooManyWords);
    EXPECT_EQ(refused.error.limit, static_cast<std::int64_t>(cases::MaxSearchWords));
    // One short word is scanned in five texts; 64 of them still make a
    // statement SQLite takes.
    cases::CaseQuery shortWords;
    for (std::size_t i = 0; i < cases::MaxSearchWords; ++i) shortWords.text += std::to_string(i % 100) + "x ";
    EXPECT_TRUE(library->findCases(shortWords));
}
