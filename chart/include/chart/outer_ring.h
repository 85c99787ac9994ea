#pragma once
// The outer ring of the twelve branches: the month general ring, the twelve
// building stars and the twelve heavenly generals.

#include <array>
#include <string_view>

#include "chart/typed_chart.h"
#include "ganzhi/branch.h"

namespace chart {

// The twelve building stars from 建 to 闭.
const std::array<std::string_view, 12>& buildingStarNames();

// The term the month general follows by the method table (GeneralTerm,
// methods.h): the term in force, or the method's label.
int generalTermOf(const TypedChart& chart);

// The month general of a chart: that of generalTermOf.
ganzhi::Branch monthGeneralOf(const TypedChart& chart);

// The month general placed on the hour branch,
// the other branches following in natural order; by branch position.
std::array<ganzhi::Branch, 12> monthGeneralRing(ganzhi::Branch general, ganzhi::Branch hourBranch);

// 建 on the month branch, 除 on the next, … 闭 on the branch before it.
std::array<ganzhi::BuildingStar, 12> buildingStarRing(ganzhi::Branch monthBranch);

// True for 亥 子 丑 寅 卯 辰 (the generals run forward), false otherwise.
constexpr bool isForwardNoblePosition(ganzhi::Branch position) {
    return position == ganzhi::Branch::Hai || position.index() <= 4;
}

// 贵 on the noble's position, the others forward or backward from it.
std::array<ganzhi::HeavenlyGeneral, 12> heavenlyGeneralRing(ganzhi::Branch position, bool forward);

// The ring stage: the noble of the day stem, where the month general ring
// carries it, and the three rings.
void fillRing(TypedChart& chart);

}  // namespace chart
