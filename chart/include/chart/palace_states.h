#pragma once
// Palace states of the eight outer palaces: growth stages of both stems,
// six-yi punishment, and the seasonal strength of the gate.

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace chart {

// Growth stage text of a stem in an outer palace (RingIndex 1..8), as the
// chart shows it; empty for a stem or palace outside the table.
std::string growthStageOf(std::string_view stem, int ringIndex);

// Seasonal state ("旺" "相" "休" "囚" "废") of a gate element against the
// month's palace element; empty when either is no element.
std::string seasonalStateOf(std::string_view gateElement, std::string_view monthElement);

// The six-yi stems that strike (六仪击刑) in an outer palace (RingIndex);
// empty for 坎, 兑, 乾 and any other index.
std::vector<std::string_view> punishedStemsOf(int ringIndex);

void markGrowthStages(Chart& chart);
void markPunishment(Chart& chart);
void markSeasonalStates(Chart& chart, std::string_view monthBranch);

}  // namespace chart
