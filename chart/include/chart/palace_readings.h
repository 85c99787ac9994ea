#pragma once
// Two readings of each outer palace: 门迫, the gate's element overcomes the
// element of the palace it stands in, and 入墓, the heaven stem stands in the
// palace that holds its tomb.

#include <string_view>

#include "ganzhi/gate.h"
#include "ganzhi/palace.h"
#include "ganzhi/stem.h"

namespace chart {

constexpr bool gatePressureOf(ganzhi::Gate gate, ganzhi::Palace palace) {
    return !palace.isCentre() && gate.element().overcomes() == palace.element();
}
// The same for a gate text ("开门" …) and a RingIndex 1..8; false otherwise.
bool gatePressureOf(std::string_view gate, int ringIndex);

// The palace that holds the tomb of a plate stem; the centre for 甲.
ganzhi::Palace tombPalaceOf(ganzhi::Stem stem);
// RingIndex of the tomb palace of a stem text (乙 … 癸); 0 for any other text.
int tombPalaceOf(std::string_view stem);

bool stemInTombOf(ganzhi::Stem stem, ganzhi::Palace palace);
// The same for a stem text and a RingIndex.
bool stemInTombOf(std::string_view stem, int ringIndex);

}  // namespace chart
