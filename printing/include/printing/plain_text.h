#pragma once
// Texts from outside as they may be kept and shown: whether a text is
// well-formed UTF-8, and a text made safe for a terminal.

#include <string>
#include <string_view>

namespace printing {

// True when every byte belongs to a well-formed UTF-8 character: no stray
// or missing continuation bytes, no overlong forms, no surrogates (U+D800..
// U+DFFF) and nothing above U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

// The text with everything a terminal would take as a command written out
// instead: control characters (U+0000..U+001F, U+007F, and the C1 controls
// U+0080..U+009F) as \n, \t, \r, \e or \xHH / \u0080 escapes, and bytes that
// are no UTF-8 as \xHH. A backslash stays as it is. Line ends are kept when
// `keepLineEnds` is set, each followed by `indent`.
std::string terminalText(std::string_view text, bool keepLineEnds = false, std::string_view indent = {});

}  // namespace printing
