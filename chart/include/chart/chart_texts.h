#pragma once
// The last stage: every text field of a Chart written from its values.

#include "chart/chart.h"
#include "chart/typed_chart.h"

namespace chart {

// The chart page's texts of a typed chart; the result carries the typed
// chart as Chart::typed.
Chart chartOf(const TypedChart& typed);

}  // namespace chart
