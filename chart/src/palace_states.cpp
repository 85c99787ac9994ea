#include "chart/palace_states.h"

#include <array>

#include "ganzhi/branch.h"

namespace chart {
namespace {

using ganzhi::Branch;
using ganzhi::Palace;
using ganzhi::Stem;

constexpr std::array<std::string_view, 12> GrowthStageNames = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                               "病",   "死",   "墓",   "绝",   "胎",   "养"};
constexpr std::array<std::string_view, 12> GrowthStageShortNames = {"长", "沐", "冠", "临", "旺", "衰",
                                                                    "病", "死", "墓", "绝", "胎", "养"};

// The branch of 长生 of each stem (甲 … 癸). The yang stems count the stages
// forward through the branches, the yin stems backward; 戊 goes with 丙 and
// 己 with 丁.
constexpr std::array<int, 10> BirthBranches = {11, 6, 2, 9, 2, 9, 5, 0, 8, 3};

GrowthStage stageAt(Stem stem, Branch branch) {
    const Branch birth = Branch::at(BirthBranches[static_cast<std::size_t>(stem.index())]);
    const int steps = stem.isYang() ? birth.stepsTo(branch) : branch.stepsTo(birth);
    return static_cast<GrowthStage>(steps);
}

constexpr std::array<std::string_view, 5> SeasonalStateNames = {"旺", "相", "休", "囚", "废"};

// Six-yi punishment by palace (RingIndex − 1).
struct Punished {
    std::array<Stem, 2> stems;
    int count;
};
constexpr std::array<Punished, 8> Punishments = {{
    {{}, 0},                    // 坎
    {{Stem::Geng}, 1},          // 艮
    {{Stem::Wu}, 1},            // 震
    {{Stem::Ren, Stem::Gui}, 2},  // 巽
    {{Stem::Xin}, 1},           // 离
    {{Stem::Ji}, 1},            // 坤
    {{}, 0},                    // 兑
    {{}, 0},                    // 乾
}};

}  // namespace

std::string_view growthStageName(GrowthStage stage) { return GrowthStageNames[static_cast<std::size_t>(stage)]; }

std::string_view growthStageShortName(GrowthStage stage) {
    return GrowthStageShortNames[static_cast<std::size_t>(stage)];
}

GrowthStages growthStagesOf(Stem stem, Palace palace) {
    if (stem == Stem::Jia || palace.isCentre()) return {};
    // The palace's branches in order: one, or two for a corner palace.
    std::array<Branch, 2> branches{};
    std::size_t count = 0;
    for (int b = 0; b < Branch::Count; ++b) {
        if (Branch::at(b).palace() == palace) branches[count++] = Branch::at(b);
    }
    // In branch order: 艮 丑 寅, 巽 辰 巳, 坤 未 申, 乾 戌 亥.
    if (count == 1) return {{stageAt(stem, branches[0])}, 1};
    // A corner palace shows its second branch first, every stem alike.
    return {{stageAt(stem, branches[1]), stageAt(stem, branches[0])}, 2};
}

std::string growthStageText(Stem stem, Palace palace) {
    const GrowthStages g = growthStagesOf(stem, palace);
    if (g.count == 0) return {};
    if (g.count == 1) {
        const std::string_view name = growthStageName(g.stages[0]);
        // A one-character name keeps the width of two.
        return name.size() > 3 ? std::string(name) : " " + std::string(name);
    }
    std::string text(growthStageShortName(g.stages[0]));
    text += growthStageShortName(g.stages[1]);
    return text;
}

std::string_view seasonalStateName(SeasonalState state) {
    return SeasonalStateNames[static_cast<std::size_t>(state)];
}

std::span<const Stem> punishedStems(Palace palace) {
    if (palace.isCentre()) return {};
    const Punished& p = Punishments[static_cast<std::size_t>(palace.ringIndex() - 1)];
    return {p.stems.data(), static_cast<std::size_t>(p.count)};
}

bool hasPunishment(Palace palace, Stem heaven, Stem earth) {
    for (Stem s : punishedStems(palace)) {
        if (s == heaven || s == earth) return true;
    }
    return false;
}

}  // namespace chart
