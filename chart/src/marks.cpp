#include "chart/marks.h"

#include <algorithm>

#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/palace_readings.h"
#include "chart/palace_states.h"
#include "chart/special_hour.h"

namespace chart {

using ganzhi::Palace;

namespace {

using ganzhi::Stem;

bool strikesIn(Palace p, Stem stem) {
    for (Stem s : punishedStems(p)) {
        if (s == stem) return true;
    }
    return false;
}

// The marks the stems of a palace give: its own heaven and earth stem, and
// the centre's stem where it stands there. A mark the palace's own stems
// do not give belongs to the centre's stem.
void markStems(const TypedChart& c, Palace p, PalaceMarks& m) {
    const Stem heaven = c.heavenStem[p];
    const Stem earth = c.earthStem[p];
    const Stem centre = c.earthStem[Palace::Centre];
    // 天禽 travels with 天芮, whose home is 坤.
    const bool carried = c.star[p].home() == Palace::Kun;
    const bool lodged = p == Palace::Kun;

    const bool ownPunishment = hasPunishment(p, heaven, earth);
    m.hasPunishment = ownPunishment || ((carried || lodged) && strikesIn(p, centre));
    m.punishmentByCentreStem = m.hasPunishment && !ownPunishment;

    const bool ownTomb = stemInTombOf(heaven, p);
    m.stemInTomb = ownTomb || (carried && stemInTombOf(centre, p));
    m.tombByCentreStem = m.stemInTomb && !ownTomb;

    // Every pair of a heaven-plate and an earth-plate stem; the rule listed
    // last wins over all of them, as it does for one pair.
    const auto pattern = [&](Stem h, Stem e) { return dunjiaPatternOf(p, c.gate[p], c.spirit[p], h, e); };
    const DunjiaPattern own = pattern(heaven, earth);
    m.pattern = own;
    if (carried) m.pattern = std::max(m.pattern, pattern(centre, earth));
    if (lodged) m.pattern = std::max(m.pattern, pattern(heaven, centre));
    if (carried && lodged) m.pattern = std::max(m.pattern, pattern(centre, centre));
    m.patternByCentreStem = m.pattern != own;
}

}  // namespace

void markPalaces(TypedChart& c) {
    const ganzhi::Element month = c.pillars.month.branch().palace().element();
    for (Palace p : Palace::ring()) {
        PalaceMarks& m = c.marks[p];
        m.seasonalState = seasonalStateOf(c.gate[p].element(), month);
        m.gatePressure = gatePressureOf(c.gate[p], p);
        markStems(c, p, m);
    }
    // The palaces of the hour decade's void branches and of the hour's horse.
    for (ganzhi::Branch b : c.pillars.hour.decade().voids()) c.marks[b.palace()].isVoid = true;
    c.marks[c.pillars.hour.branch().horse().palace()].hasHorse = true;

    c.fuFanYin = fuFanYinOf(c.star[Palace::Kan], c.gate[Palace::Kan]);
    c.specialHour = specialHourOf(c);
}

}  // namespace chart
