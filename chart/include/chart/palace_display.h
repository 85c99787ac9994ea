#pragma once
// Writing the placements of the plates into the palace cells as the texts the
// chart page shows.

#include "chart/chart.h"

namespace chart {

// Spirit name of the palace (八神_X).
void showPalaceSpirit(Chart& chart, int ringIndex);
// Star text (九星_X) and heaven stem (天盘天干_X). The star 天芮 always travels
// with 天禽 and is shown as the centre's earth stem followed by "禽芮".
void showPalaceStar(Chart& chart, int ringIndex);
// Gate text (八门_X) and earth stem (地盘天干_X).
void showPalaceGate(Chart& chart, int ringIndex);
// Centre: the earth stem of Luoshu 5 and the lodged stem (the earth stem
// already shown in 坤).
void showCentre(Chart& chart);

}  // namespace chart
