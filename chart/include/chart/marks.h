#pragma once
// The mark stage: the marks of the eight outer palaces (void, horse,
// punishment, seasonal state, 门迫, 入墓, dunjia pattern), the fu-yin /
// fan-yin banner and the special hour, all from the laid plates. The
// punishment, 入墓 and the pattern read the centre's stem too where it
// stands in a palace (PalaceMarks).

#include "chart/typed_chart.h"

namespace chart {

void markPalaces(TypedChart& chart);

}  // namespace chart
