#include "chart/colours.h"

namespace chart {

const ColourTables Chart::colours = {SpiritColours, GateColours, StarColours, StemColours};

namespace {
template <std::size_t N>
std::optional<Rgb> find(std::string_view text, const std::array<ColourEntry, N>& table) {
    if (text.empty()) return std::nullopt;
    for (const ColourEntry& e : table) {
        if (e.key == text) return e.colour;
    }
    return std::nullopt;
}
}  // namespace

std::optional<Rgb> colourOf(std::string_view text, const std::array<ColourEntry, 8>& table) {
    return find(text, table);
}
std::optional<Rgb> colourOf(std::string_view text, const std::array<ColourEntry, 9>& table) {
    return find(text, table);
}

}  // namespace chart
