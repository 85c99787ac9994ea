#include "search/condition.h"

#include "overloaded.h"
#include "text.h"
#include "search/chart_reading.h"

namespace search {
namespace {

using chart::TypedChart;

// The fact's name in a reason: "开门", "天盘丙", "空亡", "吉格" …
std::string label(const Fact& fact) {
    return std::visit(Overloaded{
                          [](const HeavenStemIs& f) { return concat({"天盘", stemName(f.stem)}); },
                          [](const EarthStemIs& f) { return concat({"地盘", stemName(f.stem)}); },
                          [](const IsVoid&) { return std::string("空亡"); },
                          [](const HasHorse&) { return std::string("马星"); },
                          [&](const auto&) { return factWord(fact); },
                      },
                      fact);
}

// What a palace that does not show the fact is said to show instead.
std::string negatedLabel(const Fact& fact) {
    return std::visit(Overloaded{
                          [](const HeavenStemIs& f) { return concat({"天盘非", stemName(f.stem)}); },
                          [](const EarthStemIs& f) { return concat({"地盘非", stemName(f.stem)}); },
                          [](const IsVoid&) { return std::string("不空"); },
                          [](const StemEntombed&) { return std::string("不入墓"); },
                          [&](const GateIs&) { return concat({"非", label(fact)}); },
                          [&](const StarIs&) { return concat({"非", label(fact)}); },
                          [&](const SpiritIs&) { return concat({"非", label(fact)}); },
                          [&](const PatternIs&) { return concat({"非", label(fact)}); },
                          [&](const auto&) { return concat({"无", label(fact)}); },
                      },
                      fact);
}

// Whether a palace fact holds in a palace; `found` receives what the palace
// shows when that is more than the fact's label (the tag a 吉格 met).
bool holdsIn(const Fact& fact, const TypedChart& chart, Palace p, std::string* found) {
    namespace r = reading;
    return std::visit(Overloaded{
                          [&](const GateIs& f) { return r::gateIn(chart, p) == f.gate; },
                          [&](const StarIs& f) { return r::starsIn(chart, p).contains(f.star); },
                          [&](const SpiritIs& f) { return r::spiritIn(chart, p) == f.spirit; },
                          [&](const HeavenStemIs& f) { return r::heavenStemsIn(chart, p).contains(f.stem); },
                          [&](const EarthStemIs& f) { return r::earthStemIn(chart, p) == f.stem; },
                          [&](const IsVoid&) { return r::isVoid(chart, p); },
                          [&](const HasHorse&) { return r::hasHorse(chart, p); },
                          [&](const GatePressed&) { return r::gatePressed(chart, p); },
                          [&](const StemEntombed&) { return r::stemEntombed(chart, p); },
                          [&](const PatternIs& f) { return r::patternIn(chart, p) == f.tag; },
                          [&](const LuckyPattern&) {
                              const PatternTag tag = r::patternIn(chart, p);
                              if (!isLuckyPattern(tag)) return false;
                              if (found) *found = patternTagName(tag);
                              return true;
                          },
                          [&](const auto&) { return false; },  // chart facts
                      },
                      fact);
}

bool chartHolds(const Fact& fact, const TypedChart& chart, std::string* found) {
    namespace r = reading;
    return std::visit(Overloaded{
                          [&](const BannerShows& f) {
                              const r::BannerReading b = r::bannerOf(chart);
                              const bool fu = b.starsFuYin || b.gatesFuYin;
                              const bool fan = b.starsFanYin || b.gatesFanYin;
                              const bool shows = f.banner == Banner::FuYin    ? fu
                                                 : f.banner == Banner::FanYin ? fan
                                                                              : fu || fan;
                              if (shows && found) *found = std::string(b.line1) + std::string(b.line2);
                              return shows;
                          },
                          [&](const SpecialHourIs& f) { return r::specialHourOf(chart) == f.title; },
                          [&](const AnySpecialHour&) {
                              const SpecialHour title = r::specialHourOf(chart);
                              if (title == SpecialHour::None) return false;
                              if (found) *found = specialHourName(title);
                              return true;
                          },
                          [&](const auto&) { return false; },
                      },
                      fact);
}

std::string placeName(Palace p) { return std::string(palaceName(p)) + "宫"; }

// The palace where a stem stands on the heaven plate.
std::optional<Palace> heavenPalaceOf(const TypedChart& chart, Stem stem) {
    for (Palace p : OuterPalaces) {
        if (reading::heavenStemsIn(chart, p).contains(stem)) return p;
    }
    return std::nullopt;
}

}  // namespace

bool holds(const Clause& clause, const TypedChart& chart, std::vector<Reason>* reasons) {
    const Fact& fact = clause.fact;
    std::string found;
    if (isChartFact(fact)) {
        if (chartHolds(fact, chart, &found) == clause.negated) return false;
        if (reasons) reasons->push_back({"", clause.negated ? concat({"无", label(fact)}) : found.empty() ? label(fact) : found});
        return true;
    }

    std::optional<Palace> palace;
    std::string place;
    switch (clause.where.kind) {
    case Where::Kind::AnyPalace: break;
    case Where::Kind::Palace:
        palace = clause.where.palace;
        place = placeName(*palace);
        break;
    case Where::Kind::DayStem:
    case Where::Kind::HourStem: {
        const bool day = clause.where.kind == Where::Kind::DayStem;
        palace = heavenPalaceOf(chart, day ? reading::dayStemOf(chart) : reading::hourStemOf(chart));
        if (!palace) return false;
        place = placeName(*palace) + (day ? "（日干）" : "（时干）");
        break;
    }
    }

    if (palace) {
        if (holdsIn(fact, chart, *palace, &found) == clause.negated) return false;
        if (reasons) {
            reasons->push_back({place, clause.negated ? negatedLabel(fact) : found.empty() ? label(fact) : found});
        }
        return true;
    }

    // Any palace: a positive clause names every palace that met it; a
    // negated one holds when none did.
    const std::size_t first = reasons ? reasons->size() : 0;
    bool any = false;
    for (Palace p : OuterPalaces) {
        found.clear();
        if (!holdsIn(fact, chart, p, &found)) continue;
        any = true;
        if (clause.negated || !reasons) break;
        reasons->push_back({placeName(p), found.empty() ? label(fact) : found});
    }
    if (any == clause.negated) {
        if (reasons) reasons->resize(first);
        return false;
    }
    if (clause.negated && reasons) reasons->push_back({"", concat({"无", label(fact)})});
    return true;
}

std::optional<std::vector<Reason>> meets(const Condition& condition, const TypedChart& chart) {
    // Without reasons first: most charts fail, and fail early.
    for (const Clause& clause : condition) {
        if (!holds(clause, chart)) return std::nullopt;
    }
    std::vector<Reason> reasons;
    for (const Clause& clause : condition) holds(clause, chart, &reasons);
    return reasons;
}

std::string reasonLine(const Reason& reason) {
    return reason.place.empty() ? reason.fact : reason.place + "：" + reason.fact;
}

std::string reasonText(const std::vector<Reason>& reasons) {
    std::vector<std::pair<std::string, std::string>> groups;  // place, facts
    for (const Reason& r : reasons) {
        auto it = groups.begin();
        while (it != groups.end() && it->first != r.place) ++it;
        if (it == groups.end()) {
            groups.push_back({r.place, r.fact});
        } else {
            it->second += " " + r.fact;
        }
    }
    std::string text;
    for (const auto& [place, facts] : groups) {
        if (!text.empty()) text += "；";
        text += place.empty() ? facts : place + "：" + facts;
    }
    return text;
}

}  // namespace search
