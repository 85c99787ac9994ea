#include "chart/plates.h"

namespace chart {

using ganzhi::Palace;
using ganzhi::Stem;

PalaceTable<Stem> layEarthPlate(int ju) {
    PalaceTable<Stem> plate;
    const bool yang = ju > 0;
    int n = ju > 0 ? ju : -ju;
    if (n < 1 || n > 9) n = 1;
    const Palace first = Palace::ofLuoshu(n);
    for (int i = 0; i < 9; ++i) plate[first.alongLuoshu(yang ? i : -i)] = PlateStems[static_cast<std::size_t>(i)];
    return plate;
}

PalaceTable<ganzhi::Spirit> spiritsFrom(Palace first, bool isYangDun) {
    PalaceTable<ganzhi::Spirit> at;
    for (int i = 0; i < 8; ++i) at[first.alongRing(isYangDun ? i : -i)] = ganzhi::Spirit::at(i);
    return at;
}

Palace moveDutyGate(Palace dutyPalace, Stem hourStem, bool isYangDun) {
    const int steps = hourStem.index();
    return dutyPalace.alongLuoshu(isYangDun ? steps : -steps);
}

namespace {

// The palace of the earth plate that holds a stem (one of the nine).
Palace palaceOfEarthStem(const PalaceTable<Stem>& earth, Stem stem) {
    for (int n = 1; n <= 9; ++n) {
        if (earth[Palace::ofLuoshu(n)] == stem) return Palace::ofLuoshu(n);
    }
    return Palace::Centre;
}

}  // namespace

void layPlates(TypedChart& c) {
    const bool yang = c.isYangDun();
    c.earthStem = layEarthPlate(c.ju);
    const ganzhi::GanZhi hour = c.pillars.hour;
    c.hourDecade = hour.decade();
    c.hourStem = hour.stem() == Stem::Jia ? c.hourDecade.hidingStem() : hour.stem();
    c.dutyPalace = palaceOfEarthStem(c.earthStem, c.hourDecade.hidingStem());
    c.hourStemPalace = palaceOfEarthStem(c.earthStem, c.hourStem);
    c.dutyStar = ganzhi::Star::ofHome(c.dutyPalace);
    c.dutyGate = ganzhi::Gate::ofHome(c.dutyPalace);
    c.dutyGatePalace = moveDutyGate(c.dutyPalace, hour.stem(), yang);

    // The duty star goes to the hour stem's palace and the others follow in
    // ring order, each carrying the earth stem of its home palace; the duty
    // gate goes to the palace the duty gate reached, the others following.
    const Palace home = c.dutyPalace.lodged();
    const Palace starTarget = c.hourStemPalace.lodged();
    const Palace gateTarget = c.dutyGatePalace.lodged();
    for (int i = 0; i < 8; ++i) {
        const Palace from = home.alongRing(i);
        const Palace to = starTarget.alongRing(i);
        c.star[to] = ganzhi::Star::ofHome(from);
        c.heavenStem[to] = c.earthStem[from];
        c.gate[gateTarget.alongRing(i)] = ganzhi::Gate::ofHome(from);
    }
    c.spirit = spiritsFrom(starTarget, yang);
}

}  // namespace chart
