#pragma once
// The method-dependent rows: hidden stems (阴干) of all nine palaces and the
// two extra spirit rows laid from the duty palace and the duty gate's palace.

#include <string_view>

#include "chart/chart.h"

namespace chart {

// 阴盘 and 拆补: the hour stem (at a 甲 hour the six-yi stem of its xun) goes
// on the palace the duty gate reached (Luoshu 1..9, the centre not folded)
// and the others follow in plate-stem order through the Luoshu numbers,
// forward for 阳遁, backward for 阴遁.
void layHiddenStemsByHour(Chart& chart, bool isYangDun, int dutyGatePalace, std::string_view hourPillar);

// 天乙: 癸 goes on the duty palace (Luoshu, 5 for the centre) and the stems
// follow in natural order 乙 丙 丁 … 壬.
void layHiddenStemsFromDutyPalace(Chart& chart, bool isYangDun, int dutyPalaceLuoshu);

// Short spirit names laid from the duty palace (the centre read as 坤).
void layEarthSpirits(Chart& chart, bool isYangDun, int dutyHome);

// Full spirit names laid from the duty gate's palace (the centre read as 坤).
void layGateSpirits(Chart& chart, bool isYangDun, int dutyGateRing);

}  // namespace chart
