#pragma once
// The chart drawn for a terminal: header lines, then the nine palaces as a
// grid with south at the top (巽 离 坤 / 震 中 兑 / 艮 坎 乾), then the ring.

#include <string>
#include <string_view>

#include "chart/chart.h"

namespace printing {

// Columns a text takes in a terminal: CJK and other wide characters 2, ASCII 1.
int displayWidth(std::string_view text);

std::string chartToText(const chart::Chart& chart);

}  // namespace printing
