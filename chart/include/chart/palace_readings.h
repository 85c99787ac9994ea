#pragma once
// Two readings of each outer palace: 门迫, the gate's element overcomes the
// element of the palace it stands in, and 入墓, the heaven stem stands in the
// palace that holds its tomb.

#include <string_view>

#include "chart/chart.h"

namespace chart {

// True when the gate (full name, "开门" …) overcomes the element of the outer
// palace (RingIndex 1..8); false for any other gate text or index.
bool gatePressureOf(std::string_view gate, int ringIndex);

// RingIndex of the palace that holds the tomb of a plate stem (乙 … 癸); 0
// for any other text.
int tombPalaceOf(std::string_view stem);

// True when the stem stands in its tomb palace.
bool stemInTombOf(std::string_view stem, int ringIndex);

// Sets gatePressure and stemInTomb of the eight outer palaces from their
// gates and heaven stems.
void markPalaceReadings(Chart& chart);

}  // namespace chart
