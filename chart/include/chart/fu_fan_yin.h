#pragma once
// The fu-yin / fan-yin banner: whether the stars and the gates stand at home
// (伏吟) or opposite (反吟), judged from the star and gate of 坎.

#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace chart {

void markFuFanYin(Chart& chart);

// The two lines of one banner the chart can show.
struct FuFanYinBanner {
    std::string_view line1;
    std::string_view line2;
};

// Every banner the chart can show, in the order the rows are tested.
std::vector<FuFanYinBanner> fuFanYinBanners();

}  // namespace chart
