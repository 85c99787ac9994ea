#include "search/chart_reading.h"

#include "chart/fu_fan_yin.h"

namespace search::reading {
namespace {

bool holdsQin(const TypedChart& chart, Palace palace) { return chart.star[palace] == Star::ofHome(Palace::Kun); }

}  // namespace

Gate gateIn(const TypedChart& chart, Palace palace) { return chart.gate[palace]; }

StarSet starsIn(const TypedChart& chart, Palace palace) {
    StarSet stars;
    stars.add(chart.star[palace]);
    if (holdsQin(chart, palace)) stars.add(Star::ofHome(Palace::Centre));
    return stars;
}

Spirit spiritIn(const TypedChart& chart, Palace palace) { return chart.spirit[palace]; }

StemSet heavenStemsIn(const TypedChart& chart, Palace palace) {
    StemSet stems;
    stems.add(chart.heavenStem[palace]);
    if (holdsQin(chart, palace)) stems.add(chart.earthStem[Palace::Centre]);
    return stems;
}

Stem earthStemIn(const TypedChart& chart, Palace palace) { return chart.earthStem[palace]; }
bool isVoid(const TypedChart& chart, Palace palace) { return chart.marks[palace].isVoid; }
bool hasHorse(const TypedChart& chart, Palace palace) { return chart.marks[palace].hasHorse; }
bool gatePressed(const TypedChart& chart, Palace palace) { return chart.marks[palace].gatePressure; }
bool stemEntombed(const TypedChart& chart, Palace palace) { return chart.marks[palace].stemInTomb; }
PatternTag patternIn(const TypedChart& chart, Palace palace) { return chart.marks[palace].pattern; }

BannerReading bannerOf(const TypedChart& chart) {
    using chart::FuFanYin;
    BannerReading b;
    const FuFanYin f = chart.fuFanYin;
    b.starsFuYin = f == FuFanYin::FuYinBoth || f == FuFanYin::FuYinStars || f == FuFanYin::StarFuGateFan;
    b.gatesFuYin = f == FuFanYin::FuYinBoth || f == FuFanYin::FuYinGates || f == FuFanYin::StarFanGateFu;
    b.starsFanYin = f == FuFanYin::FanYinBoth || f == FuFanYin::FanYinStars || f == FuFanYin::StarFanGateFu;
    b.gatesFanYin = f == FuFanYin::FanYinBoth || f == FuFanYin::FanYinGates || f == FuFanYin::StarFuGateFan;
    const chart::FuFanYinBanner banner = chart::fuFanYinBanner(f);
    b.line1 = banner.line1;
    b.line2 = banner.line2;
    return b;
}

SpecialHour specialHourOf(const TypedChart& chart) { return chart.specialHour; }

Stem dayStemOf(const TypedChart& chart) {
    const ganzhi::GanZhi day = chart.pillars.day;
    return day.stem() == Stem::Jia ? day.decade().hidingStem() : day.stem();
}

Stem hourStemOf(const TypedChart& chart) { return chart.hourStem; }

}  // namespace search::reading
