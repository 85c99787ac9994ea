#include "chart/palace_display.h"

#include "chart/plates.h"
#include "ganzhi/names.h"

namespace chart {
namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
constexpr int RuiHome = 6;  // 坤, home of 天芮
}  // namespace

void showPalaceSpirit(Chart& chart, int r) {
    chart.palace(r).spirit = std::string(ganzhi::nameAt(ganzhi::SpiritNames, chart.plates.spiritAt[at(r)]));
}

void showPalaceStar(Chart& chart, int r) {
    const int home = chart.plates.starHomeAt[at(r)];
    PalaceCell& cell = chart.palace(r);
    if (home == RuiHome) {
        cell.star = std::string(plateStem(chart.plates.earthPlate[5])) + "禽芮";
    } else {
        cell.star = "天" + std::string(ganzhi::StarShortNames[at(home)]);
    }
    cell.heavenStem = std::string(plateStem(chart.plates.carriedStemAt[at(r)]));
}

void showPalaceGate(Chart& chart, int r) {
    PalaceCell& cell = chart.palace(r);
    cell.gate = std::string(ganzhi::GateShortNames[at(chart.plates.gateHomeAt[at(r)])]) + "门";
    cell.earthStem = std::string(plateStem(chart.plates.earthPlate[at(luoshuOfRing(r))]));
}

void showCentre(Chart& chart) {
    chart.centre.earthStem = std::string(plateStem(chart.plates.earthPlate[5]));
    chart.centre.lodgedStem = chart.palace(6).earthStem;
}

}  // namespace chart
