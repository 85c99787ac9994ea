#pragma once
// Text lengths as the GBK code page counts them.

#include <string_view>

namespace interpret {

// Length in GBK bytes of a UTF-8 text: an ASCII character counts 1, any other
// character 2. A byte that cannot start a UTF-8 character counts as a
// character of its own.
int gbkLength(std::string_view utf8);

}  // namespace interpret
