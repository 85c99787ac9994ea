#pragma once
// The seventeen named dunjia patterns (three 诈, five 假, nine 遁) of the
// eight outer palaces, judged from each palace's own gate, spirit and stems.

#include <string_view>
#include <vector>

#include "chart/typed_chart.h"
#include "ganzhi/gate.h"
#include "ganzhi/palace.h"
#include "ganzhi/spirit.h"
#include "ganzhi/stem.h"

namespace chart {

// The pattern of one outer palace's contents, None when no rule holds. When
// several rules hold, the one listed last wins.
DunjiaPattern dunjiaPatternOf(ganzhi::Palace palace, ganzhi::Gate gate, ganzhi::Spirit spirit,
                              ganzhi::Stem heaven, ganzhi::Stem earth);

// Tag of a pattern ("真诈" …); empty for None.
std::string_view dunjiaPatternName(DunjiaPattern pattern);

// Every tag the rules can give, in rule order.
std::vector<std::string_view> dunjiaPatternTags();

}  // namespace chart
