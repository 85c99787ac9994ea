#pragma once
// Laying the plates of a chart: the earth plate, the duty and hour-stem
// palaces, the heaven plate carried by the stars, the duty gate and the gates,
// and the spirits.
//
// Palace conventions: LuoshuNumber 1..9 (坎 1, 坤 2, 震 3, 巽 4, 中 5, 乾 6,
// 兑 7, 艮 8, 离 9) for laying plates, RingIndex 1..8 (坎 艮 震 巽 离 坤 兑 乾)
// for turning rings, 0 for the centre where a ring position may be the centre.

#include <array>
#include <string_view>

#include "chart/chart.h"

namespace chart {

// The nine plate stems: positions 1..6 the six yi of the six xun, 7..9 the
// three wonders 丁 丙 乙.
inline constexpr std::array<std::string_view, 9> plateStemOrder = {
    "戊", "己", "庚", "辛", "壬", "癸", "丁", "丙", "乙"};

// Stem at plate position 1..9.
std::string_view plateStem(int position);
// Plate position 1..9 of a stem text, 0 when it is none of the nine.
int plateStemPosition(std::string_view stem);

int luoshuOfRing(int ringIndex);   // RingIndex 0..8 → LuoshuNumber (centre 5)
int ringOfLuoshu(int luoshu);      // LuoshuNumber 1..9 → RingIndex (5 → 0)
int nextRing(int ringIndex);       // 1..8, 8 → 1
int previousRing(int ringIndex);   // 1..8, 1 → 8

// earthPlate[luoshu] = plate position of the earth stem there.
std::array<int, 10> layEarthPlate(int ju);

// Placements that steer the chart, from the earth plate and the hour pillar.
struct HourPositions {
    int hourXun = 1;               // 1..6
    int hourStemNumber = 1;        // 1..10 (1 = 甲)
    std::string_view effectiveHourStem;
    int dutyPalace = 0;            // RingIndex, 0 = centre
    int hourStemPalace = 0;        // RingIndex, 0 = centre
    int dutyHome = 6;              // dutyPalace, centre read as 坤
    int starTarget = 6;            // hourStemPalace, centre read as 坤
};
HourPositions locateHourPositions(const std::array<int, 10>& earthPlate, int hourGanZhi);

// The star of dutyHome goes to starTarget and the others follow in ring
// order, each carrying the earth stem of its home palace.
void rotateStars(ChartPlates& plates);

// LuoshuNumber 1..9 the duty gate reaches at this hour (5 possible).
int moveDutyGate(int dutyPalace, int hourStemNumber, bool isYangDun);
// RingIndex of a duty gate palace, the centre read as 坤.
int dutyGateRingOf(int dutyGatePalace);

void rotateGates(ChartPlates& plates);
void laySpirits(ChartPlates& plates, bool isYangDun);

// All of the above from the chart's signed ju, polarity and hour pillar:
// fills the plates and the header's duty palace, duty star and gate, and the
// palace the duty gate reaches.
void layPlates(Chart& chart);

}  // namespace chart
