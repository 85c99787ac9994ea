#pragma once
// The method rows: hidden stems (阴干) of all nine palaces and the two extra
// spirit rows laid from the duty palace and the duty gate's palace.

#include "chart/typed_chart.h"
#include "ganzhi/palace.h"
#include "ganzhi/stem.h"

namespace chart {

// 阴盘 and 拆补: the hour stem (at a 甲 hour the six-yi stem of its decade)
// goes on the palace the duty gate reached (the centre not folded) and the
// other plate stems follow in plate order through the Luoshu numbers,
// forward for 阳遁, backward for 阴遁.
PalaceTable<ganzhi::Stem> hiddenStemsByHour(ganzhi::Stem hourStem, ganzhi::Palace dutyGatePalace, bool isYangDun);

// 天乙: 癸 goes on the duty palace (the centre not folded) and the stems
// follow in natural order 乙 丙 丁 … 壬.
PalaceTable<ganzhi::Stem> hiddenStemsFromDutyPalace(ganzhi::Palace dutyPalace, bool isYangDun);

// The method-row stage: the hidden stems, and the spirit rows laid from the
// duty palace (拆补 and 天乙) and from the duty gate's palace (all three),
// both with the centre read as 坤.
void layMethodRows(TypedChart& chart);

}  // namespace chart
