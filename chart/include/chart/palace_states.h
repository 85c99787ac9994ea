#pragma once
// Palace states of the eight outer palaces: growth stages of both stems,
// six-yi punishment, and the seasonal strength of the gate.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/typed_chart.h"
#include "ganzhi/element.h"
#include "ganzhi/palace.h"
#include "ganzhi/stem.h"

namespace chart {

// Growth stage text of a plate stem in an outer palace, as the chart shows
// it; empty for 甲 and for the centre.
std::string_view growthStageText(ganzhi::Stem stem, ganzhi::Palace palace);
// The same for a stem text and a RingIndex 1..8; empty for anything else.
std::string growthStageOf(std::string_view stem, int ringIndex);

// Seasonal state of a gate's element against the month's palace element.
constexpr SeasonalState seasonalStateOf(ganzhi::Element gate, ganzhi::Element month) {
    return static_cast<SeasonalState>(gate.stepsTo(month));
}
// "旺" "相" "休" "囚" "废".
std::string_view seasonalStateName(SeasonalState state);
// The same from element texts; empty when either is no element.
std::string seasonalStateOf(std::string_view gateElement, std::string_view monthElement);

// The six-yi stems that strike (六仪击刑) in a palace: 震 戊, 坤 己, 艮 庚,
// 离 辛, 巽 壬 癸; none elsewhere.
std::span<const ganzhi::Stem> punishedStems(ganzhi::Palace palace);
// The same as texts, for a RingIndex.
std::vector<std::string_view> punishedStemsOf(int ringIndex);
// True when either stem of a palace strikes there.
bool hasPunishment(ganzhi::Palace palace, ganzhi::Stem heaven, ganzhi::Stem earth);

}  // namespace chart
