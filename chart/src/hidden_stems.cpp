#include "chart/hidden_stems.h"

#include "chart/methods.h"
#include "chart/plates.h"

namespace chart {

using ganzhi::Palace;
using ganzhi::Stem;

PalaceTable<Stem> hiddenStemsByHour(Stem hourStem, Palace dutyGatePalace, bool isYangDun) {
    int k = plateStemPosition(hourStem);
    if (k == 0) k = 1;
    PalaceTable<Stem> hidden;
    for (int i = 0; i < 9; ++i) {
        hidden[dutyGatePalace.alongLuoshu(isYangDun ? i : -i)] = PlateStems[static_cast<std::size_t>((k - 1 + i) % 9)];
    }
    return hidden;
}

PalaceTable<Stem> hiddenStemsFromDutyPalace(Palace dutyPalace, bool isYangDun) {
    PalaceTable<Stem> hidden;
    for (int i = 0; i < 9; ++i) {
        // 癸, then 乙 丙 … 壬: the stems after 甲 from 癸 on, 甲 left out.
        hidden[dutyPalace.alongLuoshu(isYangDun ? i : -i)] = i == 0 ? Stem::Gui : Stem::Jia.next(i);
    }
    return hidden;
}

void layMethodRows(TypedChart& c) {
    const bool yang = c.isYangDun();
    const MethodRow& row = methodRow(c.method);
    switch (row.hiddenStems) {
        case HiddenStemRule::ByHour: c.hiddenStem = hiddenStemsByHour(c.hourStem, c.dutyGatePalace, yang); break;
        case HiddenStemRule::FromDutyPalace: c.hiddenStem = hiddenStemsFromDutyPalace(c.dutyPalace, yang); break;
    }
    c.hasEarthSpirits = row.laysEarthSpirits;
    if (c.hasEarthSpirits) c.earthSpirit = spiritsFrom(c.dutyPalace, yang);
    c.gateSpirit = spiritsFrom(c.dutyGatePalace, yang);
}

}  // namespace chart
