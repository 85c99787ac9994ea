#include "printing/chart_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "calendar/civil_second.h"
#include "chart/ju_basis.h"
#include "chart/mark_table.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "place/reading.h"
#include "printing/rules_json.h"

using nlohmann::ordered_json;

namespace printing {
namespace {

// "YYYY-MM-DDTHH:MM:SS"
std::string isoText(const calendar::ExactMoment& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                  m.second);
    return text;
}

ordered_json termJson(const chart::ChartTerm& term) {
    return {{"name", term.name}, {"moment", isoText(term.moment)}};
}

std::string termName(int index) { return std::string(ganzhi::nameAt(ganzhi::TermNameTable, index)); }

// "YYYY-MM-DD"
std::string dateText(const calendar::CivilDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// What the ju of a 置闰 or 茅山 chart rests on; nothing for the other methods.
struct BasisJson {
    ordered_json operator()(std::monostate) const { return nullptr; }
    ordered_json operator()(const chart::ZhiRunBasis& b) const {
        return {{"label", termName(b.label)},
                {"futou", dateText(b.futou)},
                {"termMoment", isoText(b.termMoment)},
                {"offsetDays", b.offsetDays},
                {"kind", std::string(chart::blockStandingName(b.standing()))},
                {"leap", b.leap}};
    }
    ordered_json operator()(const chart::MaoShanBasis& b) const {
        // Hours to the hundredth, cut rather than rounded, so that a moment
        // before a yuan's end never reads as past it.
        const double hours = std::floor(static_cast<double>(b.secondsSince) / 36.0) / 100.0;
        return {{"term", termName(b.term)}, {"termMoment", isoText(b.termMoment)}, {"hoursSince", hours}};
    }
};

using chart::MarkKind;

// The marks of a palace object come in the order the JSON has always listed
// them, any later mark of the table after them; keys and fields come from
// the mark table.
constexpr std::array<MarkKind, 12> FirstPalaceMarks = {
    MarkKind::HiddenStem,    MarkKind::EarthSpirit, MarkKind::GateSpirit, MarkKind::EarthGrowthStage,
    MarkKind::HeavenGrowthStage, MarkKind::SeasonalState, MarkKind::Punishment, MarkKind::DunjiaPattern,
    MarkKind::Void,          MarkKind::Horse,       MarkKind::GatePressure, MarkKind::StemInTomb,
};

std::vector<MarkKind> palaceMarkOrder() {
    std::vector<MarkKind> order(FirstPalaceMarks.begin(), FirstPalaceMarks.end());
    for (const chart::MarkRow& row : chart::markTable()) {
        const bool hasField = row.palaceText || row.palaceFlag;
        if (hasField && std::find(order.begin(), order.end(), row.kind) == order.end()) order.push_back(row.kind);
    }
    return order;
}

// A palace: its texts, its marks, then, when some mark holds only through
// the centre's stem (carried by 天禽 or lodged in 坤), those marks' keys.
ordered_json palaceJson(const chart::PalaceCell& p, const chart::PalaceMarks& typed) {
    static const std::vector<MarkKind> marks = palaceMarkOrder();
    ordered_json o = {{"spirit", p.spirit},
                      {"star", p.star},
                      {"gate", p.gate},
                      {"heavenStem", p.heavenStem},
                      {"earthStem", p.earthStem}};
    for (MarkKind kind : marks) {
        const chart::MarkRow& row = chart::markRow(kind);
        const std::string key(row.jsonKey);
        if (row.palaceText) {
            o[key] = p.*row.palaceText;
        } else {
            o[key] = p.*row.palaceFlag;
        }
    }
    ordered_json byCentreStem = ordered_json::array();
    for (MarkKind kind : marks) {
        const chart::MarkRow& row = chart::markRow(kind);
        if (row.byCentreStem && typed.*row.byCentreStem) byCentreStem.push_back(std::string(row.jsonKey));
    }
    if (!byCentreStem.empty()) o["centreStemMarks"] = byCentreStem;
    o["frameColour"] = {p.frameColour.red, p.frameColour.green, p.frameColour.blue};
    return o;
}

// A ring cell: its marks in table order.
ordered_json ringJson(const chart::RingCell& r) {
    ordered_json o = ordered_json::object();
    for (const chart::MarkRow& row : chart::markTable()) {
        if (row.ringText) o[std::string(row.jsonKey)] = r.*row.ringText;
    }
    return o;
}

// "YYYY-MM-DD HH:MM:SS"
std::string spacedText(const calendar::ExactMoment& m) {
    std::string text = isoText(m);
    text[10] = ' ';
    return text;
}

// The place and clock rules, named only when they are not the default
// (Beijing time, the day changing at 23:00), so that a default chart's JSON
// never changes; the two readings of the moment stand between the place and
// the day change.
void addTimeRules(ordered_json& j, const chart::Chart& c) {
    const place::TimeRules& rules = c.header.rules;
    if (rules.isDefault()) return;
    ordered_json keys = timeRulesJson(rules);
    j["timeBasis"] = std::move(keys["timeBasis"]);
    if (keys.contains("place")) j["place"] = std::move(keys["place"]);
    j["localMoment"] = spacedText(c.typed.local);
    j["utcMoment"] = spacedText(calendar::exactMomentOfCivilSecond(calendar::civilSecondOf(c.typed.instant) -
                                                                   place::BeijingOffsetSeconds));
    j["ziRule"] = std::move(keys["ziRule"]);
}

}  // namespace

ordered_json chartToJson(const chart::Chart& c) {
    const chart::ChartHeader& h = c.header;
    ordered_json j;
    j["method"] = std::string(chart::methodText(h.method));
    j["calendar"] = std::string(calendar::calendarModeName(h.calendarMode));
    j["moment"] = {{"year", h.moment.year},
                   {"month", h.moment.month},
                   {"day", h.moment.day},
                   {"hour", h.moment.hour},
                   {"minute", h.moment.minute}};
    addTimeRules(j, c);
    j["pillars"] = {ganzhi::ganZhiName(h.pillars.year), ganzhi::ganZhiName(h.pillars.month),
                    ganzhi::ganZhiName(h.pillars.day), ganzhi::ganZhiName(h.pillars.hour)};
    j["lunarDate"] = {{"year", h.lunarDate.year},
                      {"month", h.lunarDate.month},
                      {"day", h.lunarDate.day},
                      {"isLeapMonth", h.lunarDate.isLeapMonth}};
    j["ju"] = h.ju;
    j["term"] = termJson(h.term);
    j["nextTerm"] = termJson(h.nextTerm);
    j["yuan"] = h.yuan;
    if (ordered_json basis = std::visit(BasisJson{}, c.typed.juBasis); !basis.is_null()) j["juBasis"] = basis;
    j["header"] = {{"civilDateLine", h.civilDateLine},
                   {"lunarDateLine", h.lunarDateLine},
                   {"pillarsLine", h.pillarsLine},
                   {"solarTermName", h.solarTermName},
                   {"juLine", h.juLine},
                   {"xunLine", h.xunLine},
                   {"monthGeneralLine", h.monthGeneralLine},
                   {"nobleLine", h.nobleLine},
                   {"dutyStarLine", h.dutyStarLine},
                   {"dutyGateLine", h.dutyGateLine},
                   {"voidLine", h.voidLine},
                   {"centreTitle", h.centreTitle},
                   {"specialHourPattern", h.specialHourPattern},
                   {"fuFanYinLine1", h.fuFanYinLine1},
                   {"fuFanYinLine2", h.fuFanYinLine2}};
    if (!h.timeLine.empty()) j["header"]["timeLine"] = h.timeLine;
    ordered_json palaces = ordered_json::object();
    for (ganzhi::Palace p : ganzhi::Palace::ring()) {
        const chart::PalaceCell& cell = c.palace(p.ringIndex());
        palaces[cell.trigram] = palaceJson(cell, c.typed.marks[p]);
    }
    j["palaces"] = palaces;
    j["centre"] = {{"earthStem", c.centre.earthStem},
                   {"lodgedStem", c.centre.lodgedStem},
                   {"hiddenStem", c.centre.hiddenStem}};
    ordered_json ring = ordered_json::object();
    for (const chart::RingCell& r : c.ring) {
        ring[r.branch] = ringJson(r);
    }
    j["ring"] = ring;
    return j;
}

}  // namespace printing
