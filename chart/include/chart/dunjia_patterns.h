#pragma once
// The seventeen named dunjia patterns (three 诈, five 假, nine 遁) of the
// eight outer palaces, judged from each palace's own gate, spirit and stems.

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace chart {

// The tag of one palace's contents (RingIndex 1..8), empty when no rule holds.
// When several rules hold, the one listed last wins.
std::string dunjiaPatternOf(const PalaceCell& cell, int ringIndex);

void markDunjiaPatterns(Chart& chart);

// Every tag the rules can give, in rule order.
std::vector<std::string_view> dunjiaPatternTags();

}  // namespace chart
