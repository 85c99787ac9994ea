#pragma once
// Two readings of each outer palace: 门迫, the gate's element overcomes the
// element of the palace it stands in, and 入墓, the heaven stem stands in the
// palace that holds its tomb.

#include "ganzhi/gate.h"
#include "ganzhi/palace.h"
#include "ganzhi/stem.h"

namespace chart {

constexpr bool gatePressureOf(ganzhi::Gate gate, ganzhi::Palace palace) {
    return !palace.isCentre() && gate.element().overcomes() == palace.element();
}

// The palace that holds the tomb of a plate stem; the centre for 甲.
ganzhi::Palace tombPalaceOf(ganzhi::Stem stem);

bool stemInTombOf(ganzhi::Stem stem, ganzhi::Palace palace);

}  // namespace chart
