#include "chart/mark_table.h"

#include <algorithm>

#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/palace_states.h"
#include "chart/plates.h"
#include "chart/special_hour.h"
#include "ganzhi/gate.h"
#include "ganzhi/ring_marks.h"
#include "ganzhi/spirit.h"

namespace chart {
namespace {

using ganzhi::Branch;
using ganzhi::Palace;
using ganzhi::Stem;
using Values = std::vector<std::string_view>;
using Reading = std::optional<MarkReading>;

constexpr std::uint8_t at(MarkPlace place) { return static_cast<std::uint8_t>(1u << static_cast<int>(place)); }

// A value shown under its own name.
MarkReading named(std::string_view name) { return {std::string(name), {name}, {}}; }
// A mark drawn as a box or picture, explained by its row's note alone.
Reading shownIf(bool shown) { return shown ? Reading(MarkReading{}) : std::nullopt; }

void addOnce(Values& values, std::string_view name) {
    if (!name.empty() && std::find(values.begin(), values.end(), name) == values.end()) values.push_back(name);
}

template <typename T, std::size_t N, typename Name>
Values allNames(Name name) {
    Values values;
    for (int i = 0; i < static_cast<int>(N); ++i) addOnce(values, name(static_cast<T>(i)));
    return values;
}

Values none() { return {}; }

// --- readers ------------------------------------------------------------

// A reading that holds only through the centre's stem names it.
Reading throughCentre(Reading r, const TypedChart& c, bool byCentreStem) {
    if (r && byCentreStem) r->centreStem = c.earthStem[Palace::Centre].name();
    return r;
}

Reading readPattern(const TypedChart& c, MarkSite s) {
    const PalaceMarks& m = c.marks[s.palace];
    if (m.pattern == DunjiaPattern::None) return std::nullopt;
    return throughCentre(named(dunjiaPatternName(m.pattern)), c, m.patternByCentreStem);
}

Reading readBanner(const TypedChart& c, MarkSite) { return named(fuFanYinName(c.fuFanYin)); }

Reading readSpecialHour(const TypedChart& c, MarkSite) {
    return c.specialHour == SpecialHour::None ? Reading() : named(specialHourTitleName(c.specialHour));
}

Reading readPunishment(const TypedChart& c, MarkSite s) {
    const PalaceMarks& m = c.marks[s.palace];
    if (!m.hasPunishment) return std::nullopt;
    return throughCentre(MarkReading{{}, {s.palace.name()}, {}}, c, m.punishmentByCentreStem);
}

Reading readVoid(const TypedChart& c, MarkSite s) { return shownIf(c.marks[s.palace].isVoid); }
Reading readHorse(const TypedChart& c, MarkSite s) { return shownIf(c.marks[s.palace].hasHorse); }
Reading readGatePressure(const TypedChart& c, MarkSite s) { return shownIf(c.marks[s.palace].gatePressure); }
Reading readStemInTomb(const TypedChart& c, MarkSite s) {
    const PalaceMarks& m = c.marks[s.palace];
    return throughCentre(shownIf(m.stemInTomb), c, m.tombByCentreStem);
}

// The row names one stage in full, or the short forms of two.
Reading readGrowth(Stem stem, Palace palace) {
    const GrowthStages g = growthStagesOf(stem, palace);
    if (g.count == 0) return std::nullopt;
    MarkReading r;
    for (GrowthStage stage : g) {
        r.values.push_back(growthStageName(stage));
        r.label += g.count == 1 ? growthStageName(stage) : growthStageShortName(stage);
    }
    return r;
}
Reading readHeavenGrowth(const TypedChart& c, MarkSite s) { return readGrowth(c.heavenStem[s.palace], s.palace); }
Reading readEarthGrowth(const TypedChart& c, MarkSite s) { return readGrowth(c.earthStem[s.palace], s.palace); }

Reading readSeasonal(const TypedChart& c, MarkSite s) {
    return named(seasonalStateName(c.marks[s.palace].seasonalState));
}

Reading readHiddenStem(const TypedChart& c, MarkSite s) {
    const Stem stem = c.hiddenStem[s.palace];
    if (plateStemPosition(stem) == 0) return std::nullopt;
    return MarkReading{std::string(stem.name()), {}, {}};
}

Reading readEarthSpirit(const TypedChart& c, MarkSite s) {
    if (!c.hasEarthSpirits) return std::nullopt;
    const ganzhi::Spirit spirit = c.earthSpirit[s.palace];
    return MarkReading{std::string(spirit.shortName()), {spirit.name()}, {}};
}

Reading readGateSpirit(const TypedChart& c, MarkSite s) { return named(c.gateSpirit[s.palace].name()); }

std::size_t cell(MarkSite s) { return static_cast<std::size_t>(s.branch.index()); }
Reading readMonthGeneral(const TypedChart& c, MarkSite s) { return named(c.monthGeneral[cell(s)].name()); }
Reading readBuildingStar(const TypedChart& c, MarkSite s) { return named(c.buildingStar[cell(s)].name()); }
Reading readHeavenlyGeneral(const TypedChart& c, MarkSite s) { return named(c.heavenlyGeneral[cell(s)].name()); }

// --- every value the engine can show -------------------------------------

Values patternValues() {
    Values v;
    for (std::size_t i = 1; i <= 17; ++i) addOnce(v, dunjiaPatternName(static_cast<DunjiaPattern>(i)));
    return v;
}
Values bannerValues() { return allNames<FuFanYin, 9>(fuFanYinName); }
Values specialHourValues() { return allNames<SpecialHour, 5>(specialHourTitleName); }

Values punishmentValues() {
    Values v;
    for (Palace p : Palace::ring()) {
        if (!punishedStems(p).empty()) addOnce(v, p.name());
    }
    return v;
}

Values growthValues() {
    Values v;
    for (Stem stem : PlateStems) {
        for (Palace p : Palace::ring()) {
            for (GrowthStage stage : growthStagesOf(stem, p)) addOnce(v, growthStageName(stage));
        }
    }
    return v;
}

Values seasonalValues() {
    Values v;
    for (int g = 0; g < ganzhi::Gate::Count; ++g) {
        for (int b = 0; b < Branch::Count; ++b) {
            const ganzhi::Element month = Branch::at(b).palace().element();
            addOnce(v, seasonalStateName(seasonalStateOf(ganzhi::Gate::at(g).element(), month)));
        }
    }
    return v;
}

Values spiritValues() {
    Values v;
    for (int i = 0; i < ganzhi::Spirit::Count; ++i) addOnce(v, ganzhi::Spirit::at(i).name());
    return v;
}

template <typename T>
Values cyclicValues() {
    Values v;
    for (int i = 0; i < T::Count; ++i) addOnce(v, T::at(i).name());
    return v;
}

constexpr std::uint8_t InPalace = at(MarkPlace::Palace);
constexpr std::string_view PalaceMarkNotes = "marks_palace.txt";

constexpr std::array<MarkRow, MarkKindCount> Table = {{
    {MarkKind::DunjiaPattern, "遁甲格", InPalace, true, {}, "marks_patterns.txt",
     "dunjiaPattern", &PalaceCell::dunjiaPattern, nullptr, nullptr, &PalaceMarks::patternByCentreStem, readPattern,
     patternValues},
    {MarkKind::FuFanYinBanner, "伏吟反吟", at(MarkPlace::Chart), true, {}, "marks_banner.txt",
     {}, nullptr, nullptr, nullptr, nullptr, readBanner, bannerValues},
    {MarkKind::SpecialHour, "时格", at(MarkPlace::Chart), true, {}, "marks_special_hours.txt",
     {}, nullptr, nullptr, nullptr, nullptr, readSpecialHour, specialHourValues},
    {MarkKind::Punishment, "六仪击刑", InPalace, true, {"marks_punishment.txt", "六仪击刑"}, "marks_punishment.txt",
     "hasPunishment", nullptr, &PalaceCell::hasPunishment, nullptr, &PalaceMarks::punishmentByCentreStem,
     readPunishment, punishmentValues},
    {MarkKind::Void, "空亡", InPalace, true, {PalaceMarkNotes, "空亡"}, {},
     "isVoid", nullptr, &PalaceCell::isVoid, nullptr, nullptr, readVoid, none},
    {MarkKind::Horse, "驿马", InPalace, true, {PalaceMarkNotes, "驿马"}, {},
     "hasHorse", nullptr, &PalaceCell::hasHorse, nullptr, nullptr, readHorse, none},
    {MarkKind::HeavenGrowthStage, "天盘干长生", InPalace, true, {"marks_growth.txt", "十二长生"}, "marks_growth.txt",
     "heavenGrowthStage", &PalaceCell::heavenGrowthStage, nullptr, nullptr, nullptr, readHeavenGrowth,
     growthValues},
    {MarkKind::EarthGrowthStage, "地盘干长生", InPalace, true, {"marks_growth.txt", "十二长生"}, "marks_growth.txt",
     "earthGrowthStage", &PalaceCell::earthGrowthStage, nullptr, nullptr, nullptr, readEarthGrowth, growthValues},
    {MarkKind::SeasonalState, "旺相休囚", InPalace, true, {"marks_seasonal.txt", "旺相休囚"}, "marks_seasonal.txt",
     "seasonalState", &PalaceCell::seasonalState, nullptr, nullptr, nullptr, readSeasonal, seasonalValues},
    {MarkKind::HiddenStem, "暗干", static_cast<std::uint8_t>(InPalace | at(MarkPlace::Centre)), true,
     {PalaceMarkNotes, "暗干"}, {},
     "hiddenStem", &PalaceCell::hiddenStem, nullptr, nullptr, nullptr, readHiddenStem, none},
    {MarkKind::EarthSpirit, "地盘八神", InPalace, true, {PalaceMarkNotes, "地盘八神"}, "spirits.txt",
     "earthSpirit", &PalaceCell::earthSpirit, nullptr, nullptr, nullptr, readEarthSpirit, spiritValues},
    {MarkKind::GateSpirit, "值使八神", InPalace, true, {PalaceMarkNotes, "值使八神"}, "spirits.txt",
     "gateSpirit", &PalaceCell::gateSpirit, nullptr, nullptr, nullptr, readGateSpirit, spiritValues},
    {MarkKind::MonthGeneral, "月将", at(MarkPlace::Ring), true, {"ring_month_generals.txt", "月将"},
     "ring_month_generals.txt", "monthGeneral", nullptr, nullptr, &RingCell::monthGeneral, nullptr, readMonthGeneral,
     cyclicValues<Branch>},
    {MarkKind::BuildingStar, "建除", at(MarkPlace::Ring), true, {"ring_building_stars.txt", "建除"},
     "ring_building_stars.txt", "buildingStar", nullptr, nullptr, &RingCell::buildingStar, nullptr, readBuildingStar,
     cyclicValues<ganzhi::BuildingStar>},
    {MarkKind::HeavenlyGeneral, "天将", at(MarkPlace::Ring), true, {"ring_heavenly_generals.txt", "天将"},
     "ring_heavenly_generals.txt", "heavenlyGeneral", nullptr, nullptr, &RingCell::heavenlyGeneral, nullptr,
     readHeavenlyGeneral, cyclicValues<ganzhi::HeavenlyGeneral>},
    {MarkKind::GatePressure, "门迫", InPalace, false, {PalaceMarkNotes, "门迫"}, {},
     "gatePressure", nullptr, &PalaceCell::gatePressure, nullptr, nullptr, readGatePressure, none},
    {MarkKind::StemInTomb, "入墓", InPalace, false, {PalaceMarkNotes, "入墓"}, {},
     "stemInTomb", nullptr, &PalaceCell::stemInTomb, nullptr, &PalaceMarks::tombByCentreStem, readStemInTomb, none},
}};

constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (static_cast<std::size_t>(Table[i].kind) != i) return false;
    }
    return true;
}
static_assert(inKindOrder(), "the mark table lists the kinds in MarkKind order");

}  // namespace

const std::array<MarkRow, MarkKindCount>& markTable() { return Table; }

const MarkRow& markRow(MarkKind kind) { return Table[static_cast<std::size_t>(kind)]; }

std::optional<MarkReading> readMark(const TypedChart& chart, MarkKind kind, MarkSite site) {
    const MarkRow& row = markRow(kind);
    if (!row.standsAt(site.place)) return std::nullopt;
    if (site.place == MarkPlace::Palace && site.palace.isCentre()) return std::nullopt;
    return row.read(chart, site);
}

}  // namespace chart
