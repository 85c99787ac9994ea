#pragma once
// Special hour patterns: 五不遇时, 天显时格, 玉女守门, 三奇得使.

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace chart {

// Relation of stem a to stem b: "相同" (same element), "相克" (a controls b,
// same polarity), "相生" (a generates b, same polarity), else "比较正常".
std::string stemRelation(std::string_view a, std::string_view b);

void markSpecialHour(Chart& chart);

// Every title markSpecialHour can show, as shown ("【 五不遇时 】" …), in the
// order the rules are tested.
std::vector<std::string_view> specialHourTitles();

}  // namespace chart
