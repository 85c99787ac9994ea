#include "chart/outer_ring.h"

#include "chart/methods.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

namespace chart {

using ganzhi::Branch;

const std::array<std::string_view, 12>& buildingStarNames() { return ganzhi::BuildingStarNames; }

int generalTermOf(const TypedChart& c) {
    switch (methodRow(c.method).generalTerm) {
        case GeneralTerm::InForce: return c.term.current;
        case GeneralTerm::Label: return c.labelTerm;
    }
    return c.labelTerm;
}

Branch monthGeneralOf(const TypedChart& c) { return ganzhi::monthGeneralOfTerm(generalTermOf(c)); }

std::array<Branch, 12> monthGeneralRing(Branch general, Branch hourBranch) {
    std::array<Branch, 12> ring{};
    for (int x = 0; x < 12; ++x) ring[static_cast<std::size_t>(x)] = general.next(x - hourBranch.index());
    return ring;
}

std::array<ganzhi::BuildingStar, 12> buildingStarRing(Branch monthBranch) {
    std::array<ganzhi::BuildingStar, 12> ring{};
    for (int x = 0; x < 12; ++x) ring[static_cast<std::size_t>(x)] = ganzhi::BuildingStar::at(x - monthBranch.index());
    return ring;
}

std::array<ganzhi::HeavenlyGeneral, 12> heavenlyGeneralRing(Branch position, bool forward) {
    std::array<ganzhi::HeavenlyGeneral, 12> ring{};
    const int p = position.index();
    for (int x = 0; x < 12; ++x) ring[static_cast<std::size_t>(x)] = ganzhi::HeavenlyGeneral::at(forward ? x - p : p - x);
    return ring;
}

void fillRing(TypedChart& c) {
    const Branch general = monthGeneralOf(c);
    const Branch hour = c.pillars.hour.branch();
    c.monthGeneral = monthGeneralRing(general, hour);
    c.buildingStar = buildingStarRing(c.pillars.month.branch());
    c.noble = ganzhi::nobleOf(c.pillars.day.stem(), c.isYangDun());
    // The ring position whose month general is the noble.
    const Branch position = hour.next(general.stepsTo(c.noble));
    c.heavenlyGeneral = heavenlyGeneralRing(position, isForwardNoblePosition(position));
}

}  // namespace chart
