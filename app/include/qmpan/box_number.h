#pragma once
// Reading the number a date box holds.

#include <string_view>

namespace qmpan {

// The integer a box's text begins with: leading blanks are skipped, one sign
// is allowed, the digits are read and anything after them (a fraction, a
// unit, stray text) is dropped, so the value is truncated toward zero.
// A text that does not begin with a number gives 0; a value beyond the int
// range saturates at the nearest bound.
int readBoxNumber(std::string_view text);

}  // namespace qmpan
