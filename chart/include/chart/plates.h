#pragma once
// Laying the plates of a chart: the earth plate, the duty and hour-stem
// palaces, the stars with the stems they carry (the heaven plate), the duty
// gate and the gates, and the spirits.
//
// Palaces are ganzhi::Palace values (Luoshu and ring numbering in
// ganzhi/palace.h). The eight outer palaces turn along the ring; where a
// turn starts from the centre, it starts from 坤, where the centre lodges.

#include <array>
#include <string_view>

#include "chart/typed_chart.h"
#include "ganzhi/names.h"
#include "ganzhi/stem.h"

namespace chart {

// The nine plate stems: positions 1..6 the six yi that hide the six decades'
// 甲 (戊 … 癸), 7..9 the three wonders 丁 丙 乙.
inline constexpr std::array<ganzhi::Stem, 9> PlateStems = {
    ganzhi::Stem::Wu,  ganzhi::Stem::Ji,   ganzhi::Stem::Geng, ganzhi::Stem::Xin, ganzhi::Stem::Ren,
    ganzhi::Stem::Gui, ganzhi::Stem::Ding, ganzhi::Stem::Bing, ganzhi::Stem::Yi};


// Plate position 1..9 of a stem, 0 for 甲.
constexpr int plateStemPosition(ganzhi::Stem stem) {
    const int s = stem.index();
    return s >= 4 ? s - 3 : (s == 0 ? 0 : 10 - s);
}

// The earth plate of a signed ju: 戊 on Luoshu |ju|, the other plate stems
// following through the Luoshu numbers, forward for 阳遁, backward for 阴遁.
PalaceTable<ganzhi::Stem> layEarthPlate(int ju);

// The spirits 值符 … 九天 laid from a palace (the centre read as 坤) along the
// ring, forward for 阳遁 and backward for 阴遁.
PalaceTable<ganzhi::Spirit> spiritsFrom(ganzhi::Palace first, bool isYangDun);

// Where the duty gate arrives: from the duty palace, as many Luoshu steps as
// the hour stem is past 甲, forward for 阳遁, backward for 阴遁.
ganzhi::Palace moveDutyGate(ganzhi::Palace dutyPalace, ganzhi::Stem hourStem, bool isYangDun);

// The plate stage: from the chart's ju and hour pillar, fills the earth
// plate, the duty and hour-stem palaces, the stars with their stems, the
// duty star and gate, the gates and the spirits.
void layPlates(TypedChart& chart);

}  // namespace chart
