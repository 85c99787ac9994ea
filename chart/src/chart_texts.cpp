#include "chart/chart_texts.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <variant>

#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/outer_ring.h"
#include "chart/palace_states.h"
#include "chart/special_hour.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

// Every text is built in place, once, from the values; nothing is written
// into a default text and then replaced.

namespace chart {
namespace {

using ganzhi::Palace;

constexpr std::array<std::string_view, 3> YuanNames = {"上", "中", "下"};

std::string text(std::string_view view) { return std::string(view.begin(), view.end()); }

// The parts one after the other, in one allocation at most.
std::string join(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string s;
    s.reserve(size);
    for (std::string_view p : parts) s.append(p);
    return s;
}

// Decimal digits of a number, kept in the object.
class Digits {
public:
    explicit Digits(int value) { end_ = std::to_chars(text_.data(), text_.data() + text_.size(), value).ptr; }
    operator std::string_view() const { return {text_.data(), static_cast<std::size_t>(end_ - text_.data())}; }

private:
    std::array<char, 12> text_{};
    char* end_ = nullptr;
};

std::string_view termNameOf(int index) { return ganzhi::nameAt(ganzhi::TermNameTable, index); }

std::string voidLine(const Pillars& p) {
    std::array<std::string_view, 8> v{};
    std::size_t i = 0;
    for (ganzhi::GanZhi pair : {p.year, p.month, p.day, p.hour}) {
        for (ganzhi::Branch b : pair.decade().voids()) v[i++] = b.name();
    }
    return join({v[0], v[1], ",", v[2], v[3], ",", v[4], v[5], ",", v[6], v[7], "(空)"});
}

// "阳遁1局  "; a method whose ju has a basis (置闰, 茅山) also names the label
// and the yuan it was taken from: "阴遁9局 夏至上元  ".
std::string juLineOf(const TypedChart& t) {
    const std::string_view dun = t.isYangDun() ? "阳遁" : "阴遁";
    if (std::holds_alternative<std::monostate>(t.juBasis) || t.yuan < 1 || t.yuan > 3) {
        return join({dun, Digits(t.juNumber()), "局  "});
    }
    return join({dun, Digits(t.juNumber()), "局 ", termNameOf(t.labelTerm),
                 YuanNames[static_cast<std::size_t>(t.yuan - 1)], "元  "});
}

ChartHeader headerTexts(const TypedChart& t) {
    const calendar::CivilMoment& m = t.moment;
    const calendar::LunarDate& lunar = t.lunarDate;
    const std::string_view noble = t.noble.name();
    const std::string_view dutyStar = t.dutyStar.shortName();
    const std::string_view dutyGate = t.dutyGate.shortName();
    const FuFanYinBanner banner = fuFanYinBanner(t.fuFanYin);
    return ChartHeader{
        .method = t.method,
        .calendarMode = t.calendarMode,
        .moment = m,
        .pillars = {t.pillars.year.cycleIndex(), t.pillars.month.cycleIndex(), t.pillars.day.cycleIndex(),
                    t.pillars.hour.cycleIndex()},
        .lunarDate = lunar,
        .solarTermName = text(termNameOf(t.labelTerm)),
        .term = {t.term.current, text(termNameOf(t.term.current)), t.term.begins},
        .nextTerm = {t.term.next, text(termNameOf(t.term.next)), t.term.ends},
        .yuan = t.yuan == 0 ? std::string() : text(YuanNames[static_cast<std::size_t>(t.yuan - 1)]),
        .ju = t.ju,
        .juNumber = t.juNumber(),
        .isYangDun = t.isYangDun(),
        .noble = text(noble),
        .dutyPalace = t.dutyPalace,
        .dutyStar = text(dutyStar),
        .dutyGate = text(dutyGate),
        .dutyGatePalace = t.dutyGatePalace,
        .civilDateLine = join({Digits(m.year), "年", Digits(m.month), "月", Digits(m.day), "日", Digits(m.hour), "时",
                               Digits(m.minute), "分"}),
        .lunarDateLine = join({ganzhi::yearNumerals(Digits(lunar.year)), lunar.isLeapMonth ? "年(闰月)" : "年",
                               ganzhi::nameAt(ganzhi::LunarMonthNames, lunar.month), "月",
                               ganzhi::nameAt(ganzhi::LunarDayNames, lunar.day), "日"}),
        .pillarsLine = join({t.pillars.year.name(), "年 ", t.pillars.month.name(), "月 ", t.pillars.day.name(), "日 ",
                             t.pillars.hour.name(), "时"}),
        .juLine = juLineOf(t),
        .xunLine = join({"旬首：", headOf(t.hourDecade).name(), t.hourDecade.hidingStem().name()}),
        .monthGeneralLine = join({"月将：", monthGeneralOf(t).name()}),
        .nobleLine = join({"贵人：", noble}),
        .dutyStarLine = join({"值符：天", dutyStar, "星"}),
        .dutyGateLine = join({"值使：", dutyGate, "门"}),
        .voidLine = voidLine(t.pillars),
        .centreTitle = text(methodRow(t.method).centreTitle),
        .specialHourPattern = text(specialHourTitle(t.specialHour)),
        .fuFanYinLine1 = text(banner.line1),
        .fuFanYinLine2 = text(banner.line2),
    };
}

PalaceCell palaceCellOf(const TypedChart& t, Palace p) {
    const ganzhi::Star star = t.star[p];
    const PalaceMarks& m = t.marks[p];
    // 巽 震 艮 坎 are black and 乾 兑 坤 离 silver in 阳遁; the other way round in 阴遁.
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb silver{192, 192, 192};
    return PalaceCell{
        .trigram = text(p.name()),
        .spirit = text(t.spirit[p].name()),
        // 天芮 travels with 天禽 and is shown as the centre's earth stem and "禽芮".
        .star = star.home() == Palace::Kun ? join({t.earthStem[Palace::Centre].name(), "禽芮"}) : text(star.name()),
        .gate = text(t.gate[p].name()),
        .heavenStem = text(t.heavenStem[p].name()),
        .earthStem = text(t.earthStem[p].name()),
        .hiddenStem = text(t.hiddenStem[p].name()),
        .earthSpirit = t.hasEarthSpirits ? text(t.earthSpirit[p].shortName()) : std::string(),
        .gateSpirit = text(t.gateSpirit[p].name()),
        .earthGrowthStage = growthStageText(t.earthStem[p], p),
        .heavenGrowthStage = growthStageText(t.heavenStem[p], p),
        .seasonalState = text(seasonalStateName(m.seasonalState)),
        .hasPunishment = m.hasPunishment,
        .dunjiaPattern = text(dunjiaPatternName(m.pattern)),
        .isVoid = m.isVoid,
        .hasHorse = m.hasHorse,
        .gatePressure = m.gatePressure,
        .stemInTomb = m.stemInTomb,
        .frameColour = (p.ringIndex() <= 4) == t.isYangDun() ? black : silver,
    };
}

std::array<PalaceCell, 8> palaceTexts(const TypedChart& t) {
    return {palaceCellOf(t, Palace::ofRing(1)), palaceCellOf(t, Palace::ofRing(2)), palaceCellOf(t, Palace::ofRing(3)),
            palaceCellOf(t, Palace::ofRing(4)), palaceCellOf(t, Palace::ofRing(5)), palaceCellOf(t, Palace::ofRing(6)),
            palaceCellOf(t, Palace::ofRing(7)), palaceCellOf(t, Palace::ofRing(8))};
}

RingCell ringCellOf(const TypedChart& t, std::size_t b) {
    return {text(ganzhi::BranchNames[b]), text(t.monthGeneral[b].name()), text(t.buildingStar[b].name()),
            text(t.heavenlyGeneral[b].name())};
}

std::array<RingCell, 12> ringTexts(const TypedChart& t) {
    return {ringCellOf(t, 0), ringCellOf(t, 1), ringCellOf(t, 2), ringCellOf(t, 3), ringCellOf(t, 4),  ringCellOf(t, 5),
            ringCellOf(t, 6), ringCellOf(t, 7), ringCellOf(t, 8), ringCellOf(t, 9), ringCellOf(t, 10), ringCellOf(t, 11)};
}

}  // namespace

Chart::Chart(const TypedChart& t)
    : header(headerTexts(t)),
      palaces(palaceTexts(t)),
      centre{text(t.earthStem[Palace::Centre].name()), text(t.earthStem[Palace::Kun].name()),
             text(t.hiddenStem[Palace::Centre].name())},
      ring(ringTexts(t)),
      typed(t) {}

Chart chartOf(const TypedChart& typed) { return Chart(typed); }

}  // namespace chart
