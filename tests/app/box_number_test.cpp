#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "qmpan/box_number.h"

namespace {

struct Case {
    std::string text;
    int expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << "\" -> " << c.expected; }

class BoxNumberTest : public ::testing::TestWithParam<Case> {};

TEST_P(BoxNumberTest, ReadsTheLeadingInteger) {
    EXPECT_EQ(qmpan::readBoxNumber(GetParam().text), GetParam().expected) << "text: \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoxNumberTest,
    ::testing::Values(Case{"2024", 2024}, Case{"", 0}, Case{"   ", 0}, Case{"abc", 0}, Case{"年2024", 0},
                      Case{"  12", 12}, Case{"\t7", 7}, Case{"+7", 7}, Case{"-3", -3}, Case{"- 3", 0},
                      Case{"2.9", 2}, Case{"-2.9", -2}, Case{".5", 0}, Case{"12abc", 12}, Case{"3月", 3},
                      Case{"007", 7}, Case{"2147483647", INT_MAX}, Case{"2147483648", INT_MAX},
                      Case{"99999999999999999999999", INT_MAX}, Case{"-2147483648", INT_MIN},
                      Case{"-99999999999999999999999", INT_MIN}, Case{"\xE3\x80\x80" "5", 0}));

}  // namespace
