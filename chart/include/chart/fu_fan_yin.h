#pragma once
// The fu-yin / fan-yin banner: whether the stars and the gates stand at home
// (伏吟) or opposite (反吟), judged from the star and gate of 坎.

#include <string_view>
#include <vector>

#include "chart/typed_chart.h"
#include "ganzhi/gate.h"
#include "ganzhi/star.h"

namespace chart {

// The banner for the star and gate standing in 坎.
FuFanYin fuFanYinOf(ganzhi::Star starInKan, ganzhi::Gate gateInKan);

// The two lines of one banner the chart can show.
struct FuFanYinBanner {
    std::string_view line1;
    std::string_view line2;
};
FuFanYinBanner fuFanYinBanner(FuFanYin banner);
// Both lines as one name ("伏吟星门" …).
std::string_view fuFanYinName(FuFanYin banner);

// Every banner the chart can show, in the order the rows are tested.
std::vector<FuFanYinBanner> fuFanYinBanners();

}  // namespace chart
