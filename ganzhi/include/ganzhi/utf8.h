#pragma once
// Small helpers for walking UTF-8 texts one character (code point) at a time.
// Every domain value of the chart is a short Chinese text; these helpers let
// the lookups take "the first character" or "the last character" of a text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ganzhi {

// Length in bytes of the character that starts at byte `pos` (< size): 1..4,
// and 1 for a byte that starts no well-formed sequence. The one walker of
// UTF-8 texts; the helpers below go through it.
std::size_t characterLength(std::string_view text, std::size_t pos);

// Splits a UTF-8 text into its characters, each as its own byte sequence.
// A malformed byte is taken as a character of its own, so nothing is lost.
std::vector<std::string_view> utf8Characters(std::string_view text);

// The first / last character of a text, or the empty text.
std::string_view firstCharacter(std::string_view text);
std::string_view lastCharacter(std::string_view text);

// Number of characters (code points) of a text.
std::size_t characterCount(std::string_view text);

}  // namespace ganzhi
