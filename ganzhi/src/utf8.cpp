#include "ganzhi/utf8.h"

namespace ganzhi {
namespace {

// Length of the UTF-8 sequence that starts with byte b, or 1 for a byte that
// cannot start one (a lone continuation byte or an invalid lead byte).
std::size_t sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::size_t characterLength(std::string_view text, std::size_t pos) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(text[pos]));
    if (pos + len > text.size()) return 1;
    for (std::size_t i = 1; i < len; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return len;
}

std::vector<std::string_view> utf8Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = characterLength(text, pos);
        out.push_back(text.substr(pos, len));
        pos += len;
    }
    return out;
}

std::string_view firstCharacter(std::string_view text) {
    if (text.empty()) return {};
    return text.substr(0, characterLength(text, 0));
}

std::string_view lastCharacter(std::string_view text) {
    std::string_view last;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = characterLength(text, pos);
        last = text.substr(pos, len);
        pos += len;
    }
    return last;
}

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) pos += characterLength(text, pos);
    return n;
}

}  // namespace ganzhi
