#pragma once
// The fixed sequence of stages that fills the palace cells and the ring of a
// chart whose header and plates are laid. Later stages read the texts that
// earlier ones wrote, so the order is binding.

#include "chart/chart.h"

namespace chart {

void runPipeline(Chart& chart);

}  // namespace chart
