#pragma once
// The fu-yin / fan-yin banner: whether the stars and the gates stand at home
// (伏吟) or opposite (反吟), judged from the star and gate of 坎.

#include "chart/chart.h"

namespace chart {

void markFuFanYin(Chart& chart);

}  // namespace chart
