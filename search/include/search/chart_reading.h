#pragma once
// Everything the search reads from a chart, from the engine's typed chart.
// This is the one place that knows how chart::TypedChart stores its fields;
// the clauses and the search only ask these functions. A chart is read
// without its texts, so a search computes no text for a moment it passes
// over.

#include <string_view>

#include "chart/typed_chart.h"
#include "search/values.h"

namespace search::reading {

using chart::TypedChart;

Gate gateIn(const TypedChart& chart, Palace palace);
// 天芮 and 天禽 travel together: their palace holds both.
StarSet starsIn(const TypedChart& chart, Palace palace);
Spirit spiritIn(const TypedChart& chart, Palace palace);
// The heaven stem, and in the palace of 天禽 the centre stem it carries.
StemSet heavenStemsIn(const TypedChart& chart, Palace palace);
Stem earthStemIn(const TypedChart& chart, Palace palace);
bool isVoid(const TypedChart& chart, Palace palace);
bool hasHorse(const TypedChart& chart, Palace palace);
bool gatePressed(const TypedChart& chart, Palace palace);   // 门迫
bool stemEntombed(const TypedChart& chart, Palace palace);  // 入墓
PatternTag patternIn(const TypedChart& chart, Palace palace);  // None for none

// What the banner says of the stars and of the gates, and its two lines as
// the chart shows them ("伏吟" over "星门" …).
struct BannerReading {
    bool starsFuYin = false;
    bool starsFanYin = false;
    bool gatesFuYin = false;
    bool gatesFanYin = false;
    std::string_view line1;
    std::string_view line2;
};
BannerReading bannerOf(const TypedChart& chart);

SpecialHour specialHourOf(const TypedChart& chart);  // None for none

// The stems of the day and of the hour; a 甲 stands for the 仪 of its decade
// (甲子 戊, 甲戌 己, 甲申 庚, 甲午 辛, 甲辰 壬, 甲寅 癸), the stem it hides under.
Stem dayStemOf(const TypedChart& chart);
Stem hourStemOf(const TypedChart& chart);

}  // namespace search::reading
