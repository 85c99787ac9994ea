#include "chart/palace_states.h"

#include <array>
#include <optional>

#include "ganzhi/names.h"

namespace chart {
namespace {

using ganzhi::Palace;
using ganzhi::Stem;

// Growth stages by plate stem (乙 … 癸, stem position − 1) and palace
// (RingIndex − 1). The twelve stages run forward through the branches for
// the yang stems and backward for the yin stems (戊 as 丙, 己 as 丁); a
// single-branch palace shows the full name (a one-character name after a
// blank), a corner palace the short forms at its second and then its first
// branch. 艮 with 癸 and 乾 with 庚 are the two cells the tradition reads
// differently.
//                                   坎       艮       震       巽       离       坤       兑       乾
using Row = std::array<std::string_view, 8>;
constexpr std::array<Row, 9> GrowthStages = {{
    {" 病", "旺衰", "临官", "沐冠", "长生", "胎养", " 绝", "死墓"},  // 乙
    {" 胎", "长养", "沐浴", "临冠", "帝旺", "病衰", " 死", "绝墓"},  // 丙
    {" 绝", "死墓", " 病", "旺衰", "临官", "沐冠", "长生", "胎养"},  // 丁
    {" 胎", "长养", "沐浴", "临冠", "帝旺", "病衰", " 死", "绝墓"},  // 戊
    {" 绝", "死墓", " 病", "旺衰", "临官", "沐冠", "长生", "胎养"},  // 己
    {" 死", "绝墓", " 胎", "长养", "沐浴", "临冠", "帝旺", "衰病"},  // 庚
    {"长生", "胎养", " 绝", "死墓", " 病", "旺衰", "临官", "沐冠"},  // 辛
    {"帝旺", "病衰", " 死", "绝墓", " 胎", "长养", "沐浴", "临冠"},  // 壬
    {"临官", "沐浴", "长生", "胎养", " 绝", "死墓", " 病", "旺衰"},  // 癸
}};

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

std::string_view growthStageText(Stem stem, Palace palace) {
    if (stem == Stem::Jia || palace.isCentre()) return {};
    return GrowthStages[static_cast<std::size_t>(stem.index() - 1)][static_cast<std::size_t>(palace.ringIndex() - 1)];
}

std::string growthStageOf(std::string_view stem, int ringIndex) {
    const std::optional<Stem> s = Stem::fromName(stem);
    if (!s || ringIndex < 1 || ringIndex > 8) return {};
    return std::string(growthStageText(*s, Palace::ofRing(ringIndex)));
}

std::string_view seasonalStateName(SeasonalState state) {
    return SeasonalStateNames[static_cast<std::size_t>(state)];
}

std::string seasonalStateOf(std::string_view gateElement, std::string_view monthElement) {
    const auto g = ganzhi::Element::fromName(gateElement);
    const auto m = ganzhi::Element::fromName(monthElement);
    if (!g || !m) return {};
    return std::string(seasonalStateName(seasonalStateOf(*g, *m)));
}

std::span<const Stem> punishedStems(Palace palace) {
    if (palace.isCentre()) return {};
    const Punished& p = Punishments[static_cast<std::size_t>(palace.ringIndex() - 1)];
    return {p.stems.data(), static_cast<std::size_t>(p.count)};
}

std::vector<std::string_view> punishedStemsOf(int ringIndex) {
    std::vector<std::string_view> stems;
    if (ringIndex < 1 || ringIndex > 8) return stems;
    for (Stem s : punishedStems(Palace::ofRing(ringIndex))) stems.push_back(s.name());
    return stems;
}

bool hasPunishment(Palace palace, Stem heaven, Stem earth) {
    for (Stem s : punishedStems(palace)) {
        if (s == heaven || s == earth) return true;
    }
    return false;
}

}  // namespace chart
