#pragma once
// Everything the search reads from a chart, as typed values. This is the one
// place that knows how chart::Chart stores its fields, and the one that asks
// the chart library for its lists of tags and titles; the clauses and the
// search only ask these functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "search/values.h"

namespace search::reading {

Gate gateIn(const chart::Chart& chart, Palace palace);
// 天芮 and 天禽 travel together: their palace holds both.
StarSet starsIn(const chart::Chart& chart, Palace palace);
Spirit spiritIn(const chart::Chart& chart, Palace palace);
// The heaven stem, and in the palace of 天禽 the centre stem it carries.
StemSet heavenStemsIn(const chart::Chart& chart, Palace palace);
Stem earthStemIn(const chart::Chart& chart, Palace palace);
bool isVoid(const chart::Chart& chart, Palace palace);
bool hasHorse(const chart::Chart& chart, Palace palace);
bool gatePressed(const chart::Chart& chart, Palace palace);   // 门迫
bool stemEntombed(const chart::Chart& chart, Palace palace);  // 入墓
std::optional<PatternTag> patternIn(const chart::Chart& chart, Palace palace);

// What the banner says of the stars and of the gates.
struct BannerReading {
    bool starsFuYin = false;
    bool starsFanYin = false;
    bool gatesFuYin = false;
    bool gatesFanYin = false;
    std::string_view line1;  // as the chart shows it: "伏吟" / "星门" …
    std::string_view line2;
};
BannerReading bannerOf(const chart::Chart& chart);

std::optional<SpecialHour> specialHourOf(const chart::Chart& chart);

// The stems of the day and of the hour; a 甲 stands for the 仪 of its decade
// (甲子 戊, 甲戌 己, 甲申 庚, 甲午 辛, 甲辰 壬, 甲寅 癸), the stem it hides under.
Stem dayStemOf(const chart::Chart& chart);
Stem hourStemOf(const chart::Chart& chart);

// What a found moment is listed with.
calendar::CivilMoment momentOf(const chart::Chart& chart);
int juOf(const chart::Chart& chart);  // signed: > 0 阳遁, < 0 阴遁
Star dutyStarOf(const chart::Chart& chart);
Gate dutyGateOf(const chart::Chart& chart);

// The tags the engine gives (rule order) and its special-hour titles without
// their frame ("五不遇时" …, in the order it tests them): the texts and the
// numbering of PatternTag and SpecialHour.
std::vector<std::string> patternTagNames();
std::vector<std::string> specialHourNames();

}  // namespace search::reading
