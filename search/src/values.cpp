#include "search/values.h"

#include <array>
#include <string>
#include <vector>

#include "ganzhi/names.h"
#include "search/chart_reading.h"

namespace search {
namespace {

// Directions of the palaces by RingIndex, south at the top of the chart.
constexpr std::array<std::string_view, 8> Directions = {"正北", "东北", "正东", "东南",
                                                        "正南", "西南", "正西", "西北"};

// The traditional reading of each tag the engine gives (see isLuckyPattern).
struct PatternReading {
    std::string_view tag;
    bool lucky;
};
constexpr std::array<PatternReading, 17> PatternReadings = {{
    {"真诈", true}, {"重诈", true}, {"休诈", true},
    {"天假", true}, {"地假", true}, {"人假", true}, {"神假", true}, {"鬼假", true},
    {"天遁", true}, {"地遁", true}, {"人遁", true}, {"神遁", true}, {"鬼遁", true},
    {"风遁", true}, {"云遁", true}, {"龙遁", true}, {"虎遁", true},
}};

// Full names built once from the engine's short names.
struct NameTables {
    std::array<std::string, 9> gates;  // [home RingIndex], [0] unused
    std::array<std::string, 9> stars;  // [0] 天禽, [home RingIndex]
    std::vector<std::string> patternTags;
    std::vector<std::string> specialHours;

    NameTables() {
        for (std::size_t i = 1; i < gates.size(); ++i) gates[i] = std::string(ganzhi::GateShortNames[i]) + "门";
        for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = "天" + std::string(ganzhi::StarShortNames[i]);
        patternTags = reading::patternTagNames();
        specialHours = reading::specialHourNames();
    }
};

const NameTables& names() {
    static const NameTables tables;
    return tables;
}

template <class Value, class Table>
std::string_view nameIn(const Table& table, Value value, int first) {
    const int i = number(value) - first;
    return i >= 0 && i < static_cast<int>(table.size()) ? std::string_view(table[static_cast<std::size_t>(i)])
                                                        : std::string_view();
}

template <class Value, class Table>
std::optional<Value> valueIn(const Table& table, std::string_view name, int first) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (std::string_view(table[i]) == name) return static_cast<Value>(static_cast<int>(i) + first);
    }
    return std::nullopt;
}

}  // namespace

std::string_view palaceName(Palace p) { return nameIn(ganzhi::PalaceTrigrams, p, 1); }
std::string_view directionName(Palace p) { return nameIn(Directions, p, 1); }
std::string_view gateName(Gate g) { return number(g) >= 1 ? nameIn(names().gates, g, 0) : std::string_view(); }
std::string_view starName(Star s) { return nameIn(names().stars, s, 0); }
std::string_view spiritName(Spirit s) { return nameIn(ganzhi::SpiritNames, s, 1); }
std::string_view stemName(Stem s) { return nameIn(ganzhi::StemNames, s, 1); }
std::string_view patternTagName(PatternTag t) { return nameIn(names().patternTags, t, 1); }
std::string_view specialHourName(SpecialHour t) { return nameIn(names().specialHours, t, 1); }
int patternTagCount() { return static_cast<int>(names().patternTags.size()); }
int specialHourCount() { return static_cast<int>(names().specialHours.size()); }

std::optional<Palace> palaceOfTrigram(std::string_view t) { return valueIn<Palace>(ganzhi::PalaceTrigrams, t, 1); }
std::optional<Palace> palaceOfDirection(std::string_view d) { return valueIn<Palace>(Directions, d, 1); }
std::optional<Gate> gateOfName(std::string_view n) { return valueIn<Gate>(names().gates, n, 0); }
std::optional<Gate> gateOfShortName(std::string_view n) {
    // Index 0 of the short names is the centre's placeholder, not a gate.
    const std::optional<Gate> g = valueIn<Gate>(ganzhi::GateShortNames, n, 0);
    if (g && number(*g) == 0) return Gate(6);  // 死, at home in 坤
    return g;
}
std::optional<Star> starOfName(std::string_view n) { return valueIn<Star>(names().stars, n, 0); }
std::optional<Star> starOfShortName(std::string_view n) { return valueIn<Star>(ganzhi::StarShortNames, n, 0); }
std::optional<Spirit> spiritOfName(std::string_view n) { return valueIn<Spirit>(ganzhi::SpiritNames, n, 1); }
std::optional<Stem> stemOfName(std::string_view n) { return valueIn<Stem>(ganzhi::StemNames, n, 1); }
std::optional<PatternTag> patternTagOfName(std::string_view n) { return valueIn<PatternTag>(names().patternTags, n, 1); }
std::optional<SpecialHour> specialHourOfName(std::string_view n) {
    return valueIn<SpecialHour>(names().specialHours, n, 1);
}

bool isLuckyPattern(PatternTag tag) {
    const std::string_view name = patternTagName(tag);
    for (const PatternReading& r : PatternReadings) {
        if (r.tag == name) return r.lucky;
    }
    return false;
}

}  // namespace search
