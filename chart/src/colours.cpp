#include "chart/colours.h"

namespace chart {

void loadColourTables(Chart& chart) {
    chart.colours.spirits = SpiritColours;
    chart.colours.gates = GateColours;
    chart.colours.stars = StarColours;
    chart.colours.stems = StemColours;
}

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
