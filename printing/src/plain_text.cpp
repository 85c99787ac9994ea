#include "printing/plain_text.h"

#include <cstdint>
#include <cstdio>

namespace printing {
namespace {

// The length of the well-formed UTF-8 character at `pos`, and its code
// point; 0 when the bytes there are none.
struct Character {
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
};

Character characterAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    // The length a lead byte announces, its bits of the code point, and the
    // smallest code point of that length: anything below is overlong.
    struct Lead {
        unsigned char mask, pattern;
        std::size_t length;
        std::uint32_t least;
    };
    static constexpr Lead Leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Lead* found = nullptr;
    for (const Lead& l : Leads) {
        if ((lead & l.mask) == l.pattern) found = &l;
    }
    if (!found) return {};
    const std::size_t length = found->length;
    const std::uint32_t least = found->least;
    std::uint32_t code = lead & static_cast<unsigned char>(~found->mask);
    if (pos + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

}  // namespace

bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Character c = characterAt(text, pos);
        if (c.length == 0) return false;
        pos += c.length;
    }
    return true;
}

std::string terminalText(std::string_view text, bool keepLineEnds, std::string_view indent) {
    std::string out;
    out.reserve(text.size());
    char escape[16];
    for (std::size_t pos = 0; pos < text.size();) {
        const Character c = characterAt(text, pos);
        if (c.length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[pos]));
            out += escape;
            ++pos;
            continue;
        }
        const std::uint32_t code = c.codePoint;
        if (code >= 0x20 && code != 0x7F && (code < 0x80 || code > 0x9F)) {
            out.append(text.substr(pos, c.length));
        } else if (code == '\n' && keepLineEnds) {
            out += '\n';
            out.append(indent);
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == 0x1B) {
            out += "\\e";
        } else if (code < 0x80) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
            out += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
            out += escape;
        }
        pos += c.length;
    }
    return out;
}

}  // namespace printing
