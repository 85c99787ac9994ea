#include "chart/outer_ring.h"

#include <array>

#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart {
namespace {

constexpr std::array<std::string_view, 12> BuildingStars = {
    "建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开", "闭"};

// Branch index 0..11 (子 = 0), or -1 for a text that is no branch.
int branchIndex(std::string_view branch) { return ganzhi::indexOf(ganzhi::BranchNames, branch) - 1; }

std::size_t wrap(int i) { return static_cast<std::size_t>(((i % 12) + 12) % 12); }

}  // namespace

const std::array<std::string_view, 12>& buildingStarNames() { return BuildingStars; }

void fillMonthGeneralRing(Chart& chart) {
    const int general = branchIndex(ganzhi::monthGeneralOf(chart.header.solarTermName));
    const int hour = branchIndex(ganzhi::lastCharacter(ganzhi::ganZhiName(chart.header.pillars.hour)));
    if (general < 0 || hour < 0) return;
    for (int x = 0; x < 12; ++x) {
        chart.ring[static_cast<std::size_t>(x)].monthGeneral = std::string(ganzhi::BranchNames[wrap(general + x - hour)]);
    }
}

void fillBuildingStars(Chart& chart, std::string_view monthBranch) {
    const int month = branchIndex(monthBranch);
    if (month < 0) return;
    for (int x = 0; x < 12; ++x) {
        chart.ring[static_cast<std::size_t>(x)].buildingStar = std::string(BuildingStars[wrap(x - month)]);
    }
}

std::string locateOnMonthGeneralRing(const Chart& chart, std::string_view branch) {
    std::string position;
    for (int x = 0; x < 12; ++x) {
        if (!branch.empty() && chart.ring[static_cast<std::size_t>(x)].monthGeneral == branch) {
            position = std::string(ganzhi::BranchNames[static_cast<std::size_t>(x)]);
        }
    }
    return position;
}

bool isForwardNoblePosition(std::string_view position) {
    const int p = branchIndex(position);
    return p == 11 || (p >= 0 && p <= 4);
}

void fillHeavenlyGenerals(Chart& chart, std::string_view position, bool forward) {
    const int p = branchIndex(position);
    if (p < 0) return;
    for (int x = 0; x < 12; ++x) {
        const int general = forward ? x - p : p - x;
        chart.ring[static_cast<std::size_t>(x)].heavenlyGeneral = std::string(ganzhi::GeneralShortNames[wrap(general)]);
    }
}

}  // namespace chart
