#include "chart/palace_states.h"

#include <array>

#include "chart/plates.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

namespace chart {
namespace {

// Growth stages by plate stem and palace. The twelve stages run forward
// through the branches for the yang stems and backward for the yin stems
// (戊 as 丙, 己 as 丁); a single-branch palace shows the full name (a one-
// character name after a blank), a corner palace the short forms at its
// second and then its first branch. 艮 with 癸 and 乾 with 庚 are the two
// cells the tradition reads differently.
//                                   坎       艮       震       巽       离       坤       兑       乾
using Row = std::array<std::string_view, 8>;
constexpr std::array<std::pair<std::string_view, Row>, 9> GrowthStages = {{
    {"乙", {" 病", "旺衰", "临官", "沐冠", "长生", "胎养", " 绝", "死墓"}},
    {"丙", {" 胎", "长养", "沐浴", "临冠", "帝旺", "病衰", " 死", "绝墓"}},
    {"丁", {" 绝", "死墓", " 病", "旺衰", "临官", "沐冠", "长生", "胎养"}},
    {"戊", {" 胎", "长养", "沐浴", "临冠", "帝旺", "病衰", " 死", "绝墓"}},
    {"己", {" 绝", "死墓", " 病", "旺衰", "临官", "沐冠", "长生", "胎养"}},
    {"庚", {" 死", "绝墓", " 胎", "长养", "沐浴", "临冠", "帝旺", "衰病"}},
    {"辛", {"长生", "胎养", " 绝", "死墓", " 病", "旺衰", "临官", "沐冠"}},
    {"壬", {"帝旺", "病衰", " 死", "绝墓", " 胎", "长养", "沐浴", "临冠"}},
    {"癸", {"临官", "沐浴", "长生", "胎养", " 绝", "死墓", " 病", "旺衰"}},
}};

// Six-yi punishment: the stems that are punished in a palace.
struct Punishment {
    int ringIndex;
    std::array<std::string_view, 2> stems;
};
constexpr std::array<Punishment, 5> Punishments = {{
    {3, {"戊", ""}},      // 震
    {6, {"己", ""}},      // 坤
    {2, {"庚", ""}},      // 艮
    {5, {"辛", ""}},      // 离
    {4, {"壬", "癸"}},    // 巽
}};

constexpr std::array<std::string_view, 5> Elements = {"木", "火", "土", "金", "水"};

// Seasonal state by gate element (rows) against month element (columns),
// both in the order 木 火 土 金 水.
constexpr std::array<std::array<std::string_view, 5>, 5> SeasonalStates = {{
    {"旺", "相", "休", "囚", "废"},
    {"废", "旺", "相", "休", "囚"},
    {"囚", "废", "旺", "相", "休"},
    {"休", "囚", "废", "旺", "相"},
    {"相", "休", "囚", "废", "旺"},
}};

bool isPunished(const Punishment& p, std::string_view stem) {
    for (std::string_view s : p.stems) {
        if (!s.empty() && s == stem) return true;
    }
    return false;
}

}  // namespace

std::string growthStageOf(std::string_view stem, int ringIndex) {
    if (ringIndex < 1 || ringIndex > 8) return {};
    for (const auto& [key, row] : GrowthStages) {
        if (key == stem) return std::string(row[static_cast<std::size_t>(ringIndex - 1)]);
    }
    return {};
}

std::string seasonalStateOf(std::string_view gateElement, std::string_view monthElement) {
    const int g = ganzhi::indexOf(Elements, gateElement);
    const int m = ganzhi::indexOf(Elements, monthElement);
    if (g == 0 || m == 0) return {};
    return std::string(SeasonalStates[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(m - 1)]);
}

std::vector<std::string_view> punishedStemsOf(int ringIndex) {
    std::vector<std::string_view> stems;
    for (const Punishment& p : Punishments) {
        if (p.ringIndex != ringIndex) continue;
        for (std::string_view s : p.stems) {
            if (!s.empty()) stems.push_back(s);
        }
    }
    return stems;
}

void markGrowthStages(Chart& chart) {
    for (int r = 1; r <= 8; ++r) {
        PalaceCell& cell = chart.palace(r);
        cell.earthGrowthStage = growthStageOf(cell.earthStem, r);
        cell.heavenGrowthStage = growthStageOf(cell.heavenStem, r);
    }
}

void markPunishment(Chart& chart) {
    for (const Punishment& p : Punishments) {
        PalaceCell& cell = chart.palace(p.ringIndex);
        if (isPunished(p, cell.heavenStem) || isPunished(p, cell.earthStem)) cell.hasPunishment = true;
    }
}

void markSeasonalStates(Chart& chart, std::string_view monthBranch) {
    const std::string month = ganzhi::branchPalaceElement(monthBranch);
    for (int r = 1; r <= 8; ++r) {
        PalaceCell& cell = chart.palace(r);
        cell.seasonalState = seasonalStateOf(ganzhi::gateElement(cell.gate), month);
    }
}

}  // namespace chart
