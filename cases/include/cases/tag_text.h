#pragma once
// Tags typed as one line of text, the way both qmpan's case form and
// `qmchart case add --tags` take them.

#include <string>
#include <string_view>
#include <vector>

namespace cases {

// The tags of a line: the pieces between commas (, ，), enumeration commas
// (、), semicolons (; ；) and blanks (spaces, tabs, line ends, U+3000);
// empty pieces are dropped.
std::vector<std::string> tagsFromText(std::string_view text);

}  // namespace cases
