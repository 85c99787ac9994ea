#pragma once
// A search text as words, and the full-text query it makes. The trigram
// index finds words of three or more characters; shorter words are matched
// by scanning the texts.

#include <string>
#include <string_view>
#include <vector>

namespace cases::detail {

struct SearchWords {
    std::string match;               // FTS5 query of the long words as quoted phrases; empty when none
    std::vector<std::string> shortWords;  // words of one or two characters, ASCII letters lowered
};

// Words are separated by ASCII blanks and the ideographic space; control
// characters are dropped, and a word given twice (ASCII letter case aside)
// counts once. The words are only ever quoted, so FTS5 syntax in them (AND,
// NEAR, *, ", parentheses) is searched for as text. Throws Failure
// (BadInput) for a text that is not UTF-8 and for more than MaxSearchWords
// words.
SearchWords searchWords(std::string_view text);

}  // namespace cases::detail
