#pragma once
// The outer ring of the twelve branches: the month general ring, the twelve
// building stars and the twelve heavenly generals.

#include <array>
#include <string>
#include <string_view>

#include "chart/chart.h"

namespace chart {

// The twelve building stars from 建 to 闭.
const std::array<std::string_view, 12>& buildingStarNames();

// The month general (of the chart's term) placed on the hour branch, the
// other branches following in natural order.
void fillMonthGeneralRing(Chart& chart);

// 建 on the month branch, 除 on the next, … 闭 on the branch before it.
void fillBuildingStars(Chart& chart, std::string_view monthBranch);

// The earth branch whose month general is `branch`, or empty.
std::string locateOnMonthGeneralRing(const Chart& chart, std::string_view branch);

// True for 亥 子 丑 寅 卯 辰 (the generals run forward), false otherwise.
bool isForwardNoblePosition(std::string_view position);

// 贵 on the noble's position, the others forward or backward from it.
void fillHeavenlyGenerals(Chart& chart, std::string_view position, bool forward);

}  // namespace chart
