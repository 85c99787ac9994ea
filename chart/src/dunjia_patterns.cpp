#include "chart/dunjia_patterns.h"

#include <array>
#include <string_view>

namespace chart {
namespace {

// Up to four alternatives per field; an empty list (all blank) means the
// field is not tested.
using Choices = std::array<std::string_view, 4>;

struct PatternRule {
    std::string_view tag;
    int onlyPalace;  // RingIndex, 0 = all eight
    Choices gates;
    Choices spirits;
    Choices heavenStems;
    Choices earthStems;
};

constexpr int Kan = 1, Gen = 2, Xun = 4;
constexpr Choices Any{};
constexpr Choices LuckyGates{"开门", "休门", "生门"};
constexpr Choices ThreeWonders{"乙", "丙", "丁"};
constexpr Choices DingJiGui{"丁", "己", "癸"};

constexpr std::array<PatternRule, 17> PatternRules = {{
    {"真诈", 0, LuckyGates, {"太阴"}, ThreeWonders, Any},
    {"重诈", 0, LuckyGates, {"九地"}, ThreeWonders, Any},
    {"休诈", 0, LuckyGates, {"六合"}, ThreeWonders, Any},
    {"天假", 0, {"景门"}, {"九天"}, ThreeWonders, Any},
    {"地假", 0, {"杜门"}, {"太阴", "六合", "九地"}, DingJiGui, Any},
    {"人假", 0, {"惊门"}, {"九天"}, {"壬"}, Any},
    {"神假", 0, {"伤门"}, {"六合", "九地"}, DingJiGui, Any},
    {"鬼假", 0, {"死门"}, {"九地"}, DingJiGui, Any},
    {"天遁", 0, {"生门", "开门"}, Any, {"丙"}, {"丁"}},
    {"地遁", 0, {"开门"}, Any, {"乙"}, {"己"}},
    {"人遁", 0, {"休门"}, {"太阴"}, {"丁"}, Any},
    {"神遁", 0, {"生门"}, {"九天"}, {"丙"}, Any},
    {"鬼遁", 0, {"杜门"}, {"九地"}, {"丁"}, Any},
    {"风遁", Xun, LuckyGates, Any, {"乙"}, Any},
    {"云遁", 0, LuckyGates, Any, {"乙"}, {"辛"}},
    {"龙遁", Kan, LuckyGates, Any, {"乙"}, Any},
    {"虎遁", Gen, {"休门"}, Any, {"乙"}, Any},
}};

bool matches(const Choices& choices, const std::string& value) {
    if (choices[0].empty()) return true;  // not tested
    for (std::string_view c : choices) {
        if (!c.empty() && c == value) return true;
    }
    return false;
}

}  // namespace

std::string dunjiaPatternOf(const PalaceCell& cell, int ringIndex) {
    std::string tag;
    for (const PatternRule& rule : PatternRules) {
        if (rule.onlyPalace != 0 && rule.onlyPalace != ringIndex) continue;
        if (matches(rule.gates, cell.gate) && matches(rule.spirits, cell.spirit) &&
            matches(rule.heavenStems, cell.heavenStem) && matches(rule.earthStems, cell.earthStem)) {
            tag = std::string(rule.tag);
        }
    }
    return tag;
}

std::vector<std::string_view> dunjiaPatternTags() {
    std::vector<std::string_view> tags;
    for (const PatternRule& rule : PatternRules) tags.push_back(rule.tag);
    return tags;
}

void markDunjiaPatterns(Chart& chart) {
    for (int r = 1; r <= 8; ++r) {
        const std::string tag = dunjiaPatternOf(chart.palace(r), r);
        if (!tag.empty()) chart.palace(r).dunjiaPattern = tag;
    }
}

}  // namespace chart
