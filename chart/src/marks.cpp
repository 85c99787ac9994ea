#include "chart/marks.h"

#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/palace_readings.h"
#include "chart/palace_states.h"
#include "chart/special_hour.h"

namespace chart {

using ganzhi::Palace;

void markPalaces(TypedChart& c) {
    const ganzhi::Element month = c.pillars.month.branch().palace().element();
    for (Palace p : Palace::ring()) {
        PalaceMarks& m = c.marks[p];
        m.hasPunishment = hasPunishment(p, c.heavenStem[p], c.earthStem[p]);
        m.seasonalState = seasonalStateOf(c.gate[p].element(), month);
        m.gatePressure = gatePressureOf(c.gate[p], p);
        m.stemInTomb = stemInTombOf(c.heavenStem[p], p);
        m.pattern = dunjiaPatternOf(p, c.gate[p], c.spirit[p], c.heavenStem[p], c.earthStem[p]);
    }
    // The palaces of the hour decade's void branches and of the hour's horse.
    for (ganzhi::Branch b : c.pillars.hour.decade().voids()) c.marks[b.palace()].isVoid = true;
    c.marks[c.pillars.hour.branch().horse().palace()].hasHorse = true;

    c.fuFanYin = fuFanYinOf(c.star[Palace::Kan], c.gate[Palace::Kan]);
    c.specialHour = specialHourOf(c);
}

}  // namespace chart
