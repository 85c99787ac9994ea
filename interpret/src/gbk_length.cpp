#include "interpret/gbk_length.h"

#include <cstddef>

namespace interpret {
namespace {

// Length of the well-formed UTF-8 character starting at `pos`, or 1 when the
// bytes there do not form one.
std::size_t characterLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) length = 2;
    else if ((lead & 0xF0) == 0xE0) length = 3;
    else if ((lead & 0xF8) == 0xF0) length = 4;
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace

int gbkLength(std::string_view utf8) {
    int total = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const bool ascii = static_cast<unsigned char>(utf8[pos]) < 0x80;
        total += ascii ? 1 : 2;
        pos += characterLength(utf8, pos);
    }
    return total;
}

}  // namespace interpret
