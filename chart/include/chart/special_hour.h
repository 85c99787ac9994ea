#pragma once
// Special hour patterns: 五不遇时, 天显时格, 玉女守门, 三奇得使.

#include <string>
#include <string_view>
#include <vector>

#include "chart/typed_chart.h"
#include "ganzhi/stem.h"

namespace chart {

// The first special hour that holds for a chart whose plates are laid.
SpecialHour specialHourOf(const TypedChart& chart);

// Title as shown ("【 五不遇时 】" …); empty for None.
std::string_view specialHourTitle(SpecialHour hour);
// The title's name alone ("五不遇时" …); empty for None.
std::string_view specialHourTitleName(SpecialHour hour);

// Every title the chart can show, in the order the rules are tested.
std::vector<std::string_view> specialHourTitles();

}  // namespace chart
