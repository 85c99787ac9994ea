#include "cases/tag_text.h"

#include <array>

namespace cases {
namespace {

constexpr std::array<std::string_view, 9> Separators = {",", ";", " ", "\t", "\n", "\r", "，", "、", "；"};
constexpr std::string_view IdeographicSpace = "\u3000";

// The length of the separator at `pos`, or 0.
std::size_t separatorAt(std::string_view text, std::size_t pos) {
    const std::string_view rest = text.substr(pos);
    for (std::string_view s : Separators) {
        if (rest.starts_with(s)) return s.size();
    }
    return rest.starts_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
}

}  // namespace

std::vector<std::string> tagsFromText(std::string_view text) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= text.size();) {
        const std::size_t separator = pos < text.size() ? separatorAt(text, pos) : 1;
        if (separator == 0) {
            ++pos;
            continue;
        }
        if (pos > start) tags.emplace_back(text.substr(start, pos - start));
        pos += separator;
        start = pos;
    }
    return tags;
}

}  // namespace cases
