#include "search/chart_reading.h"

#include "chart/dunjia_patterns.h"
#include "chart/special_hour.h"
#include "ganzhi/decade.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

namespace search::reading {
namespace {

// A text the chart does not hold gives 0, which names no value and so
// matches no clause.
template <class Value>
Value orNone(std::optional<Value> value) {
    return value.value_or(Value(0));
}

const chart::PalaceCell& cell(const chart::Chart& chart, Palace palace) { return chart.palace(number(palace)); }

// The star text of the palace of 天芮: the centre stem followed by this.
constexpr std::string_view QinRui = "禽芮";

// The stem of a sixty-cycle index, a 甲 read as its decade's 仪.
Stem stemOfPillar(int ganZhi) {
    const int stem = ganzhi::stemNumberOf(ganZhi);
    if (stem != 1) return Stem(stem);
    const int decade = (((ganZhi - 1) % 60 + 60) % 60) / 10;  // 0 = 甲子 … 5 = 甲寅
    return orNone(stemOfName(ganzhi::Decade::at(decade).hidingStem().name()));
}

}  // namespace

Gate gateIn(const chart::Chart& chart, Palace palace) { return orNone(gateOfName(cell(chart, palace).gate)); }

StarSet starsIn(const chart::Chart& chart, Palace palace) {
    const std::string& text = cell(chart, palace).star;
    StarSet stars;
    if (text.ends_with(QinRui)) {
        stars.add(*starOfShortName("禽"));
        stars.add(*starOfShortName("芮"));
    } else if (const std::optional<Star> star = starOfName(text)) {
        stars.add(*star);
    }
    return stars;
}

Spirit spiritIn(const chart::Chart& chart, Palace palace) { return orNone(spiritOfName(cell(chart, palace).spirit)); }

StemSet heavenStemsIn(const chart::Chart& chart, Palace palace) {
    const chart::PalaceCell& c = cell(chart, palace);
    StemSet stems;
    if (const std::optional<Stem> stem = stemOfName(c.heavenStem)) stems.add(*stem);
    if (c.star.ends_with(QinRui)) {
        if (const std::optional<Stem> carried = stemOfName(std::string_view(c.star).substr(0, c.star.size() - QinRui.size()))) {
            stems.add(*carried);
        }
    }
    return stems;
}

Stem earthStemIn(const chart::Chart& chart, Palace palace) { return orNone(stemOfName(cell(chart, palace).earthStem)); }

bool isVoid(const chart::Chart& chart, Palace palace) { return cell(chart, palace).isVoid; }
bool hasHorse(const chart::Chart& chart, Palace palace) { return cell(chart, palace).hasHorse; }
bool gatePressed(const chart::Chart& chart, Palace palace) { return cell(chart, palace).gatePressure; }
bool stemEntombed(const chart::Chart& chart, Palace palace) { return cell(chart, palace).stemInTomb; }

std::optional<PatternTag> patternIn(const chart::Chart& chart, Palace palace) {
    return patternTagOfName(cell(chart, palace).dunjiaPattern);
}

// The banner is "伏吟"/"反吟" over "星门", "九星" or "八门" when stars and
// gates agree or only one of them shows it, and "星伏"/"星反" over
// "门反"/"门伏" when they differ; anything else ("运筹 帷幄") shows neither.
BannerReading bannerOf(const chart::Chart& chart) {
    BannerReading b;
    b.line1 = chart.header.fuFanYinLine1;
    b.line2 = chart.header.fuFanYinLine2;
    if (b.line1 == "伏吟" || b.line1 == "反吟") {
        const bool fu = b.line1 == "伏吟";
        const bool stars = b.line2 == "星门" || b.line2 == "九星";
        const bool gates = b.line2 == "星门" || b.line2 == "八门";
        (fu ? b.starsFuYin : b.starsFanYin) = stars;
        (fu ? b.gatesFuYin : b.gatesFanYin) = gates;
    } else if (b.line1.starts_with("星") && b.line2.starts_with("门")) {
        const std::string_view stars = b.line1.substr(std::string_view("星").size());
        const std::string_view gates = b.line2.substr(std::string_view("门").size());
        b.starsFuYin = stars == "伏";
        b.starsFanYin = stars == "反";
        b.gatesFuYin = gates == "伏";
        b.gatesFanYin = gates == "反";
    }
    return b;
}

std::optional<SpecialHour> specialHourOf(const chart::Chart& chart) {
    const std::string& title = chart.header.specialHourPattern;
    if (title.empty()) return std::nullopt;
    for (int t = 1; t <= specialHourCount(); ++t) {
        if (title.find(specialHourName(SpecialHour(t))) != std::string::npos) return SpecialHour(t);
    }
    return std::nullopt;
}

Stem dayStemOf(const chart::Chart& chart) { return stemOfPillar(chart.header.pillars.day); }
Stem hourStemOf(const chart::Chart& chart) { return stemOfPillar(chart.header.pillars.hour); }

calendar::CivilMoment momentOf(const chart::Chart& chart) { return chart.header.moment; }
int juOf(const chart::Chart& chart) { return chart.header.ju; }
// Star 0 is 天禽, so an unknown duty star is given as StarCount, which names none.
Star dutyStarOf(const chart::Chart& chart) { return starOfShortName(chart.header.dutyStar).value_or(Star(StarCount)); }
Gate dutyGateOf(const chart::Chart& chart) { return orNone(gateOfShortName(chart.header.dutyGate)); }

std::vector<std::string> patternTagNames() {
    std::vector<std::string> names;
    for (std::string_view tag : chart::dunjiaPatternTags()) names.emplace_back(tag);
    return names;
}

// The chart shows a title framed for the page: "【 五不遇时 】".
std::vector<std::string> specialHourNames() {
    std::vector<std::string> names;
    for (std::string_view title : chart::specialHourTitles()) {
        const std::size_t open = title.find(' ');
        const std::size_t close = title.rfind(' ');
        names.emplace_back(open < close ? title.substr(open + 1, close - open - 1) : title);
    }
    return names;
}

}  // namespace search::reading
