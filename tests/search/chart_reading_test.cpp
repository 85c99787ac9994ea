// The typed reading of a chart: every field the clauses look at, on two
// charts whose boards are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/pipeline.h"
#include "chart/fu_fan_yin.h"
#include "search/chart_reading.h"

namespace {

using namespace search;
using namespace search::reading;
using chart::ChartMethod;

Stem stem(std::string_view name) { return *stemOfName(name); }

// 2026-12-20 10:00 (拆补): 丁巳 hour of a 戊辰 day, 大雪 上元, 阴遁4局. Its
// board is worked out by hand in moment_search_test.cpp.
TEST(ChartReading, ReadsTheBoard) {
    const chart::TypedChart c = chart::computeTypedChart({{2026, 12, 20, 10, 0}, ChartMethod::ChaiBu});
    EXPECT_EQ(gateIn(c, Palace::Li), *gateOfName("休门"));
    EXPECT_EQ(spiritIn(c, Palace::Li), *spiritOfName("太阴"));
    EXPECT_TRUE(heavenStemsIn(c, Palace::Li).contains(stem("丙")));
    EXPECT_FALSE(heavenStemsIn(c, Palace::Li).contains(stem("壬")));
    EXPECT_EQ(earthStemIn(c, Palace::Li), stem("壬"));
    EXPECT_EQ(patternIn(c, Palace::Li), patternTagOfName("真诈"));
    EXPECT_EQ(patternIn(c, Palace::Xun), patternTagOfName("休诈"));
    EXPECT_EQ(patternIn(c, Palace::Kun), PatternTag::None);
    // 天芮 brings 坤's earth stem 庚 to 震, 天禽 the centre's 乙.
    EXPECT_TRUE(starsIn(c, Palace::Zhen).contains(*starOfName("天芮")));
    EXPECT_TRUE(starsIn(c, Palace::Zhen).contains(*starOfName("天禽")));
    EXPECT_TRUE(heavenStemsIn(c, Palace::Zhen).contains(stem("庚")));
    EXPECT_TRUE(heavenStemsIn(c, Palace::Zhen).contains(stem("乙")));
    EXPECT_TRUE(starsIn(c, Palace::Dui).contains(*starOfName("天任")));
    EXPECT_FALSE(starsIn(c, Palace::Dui).contains(*starOfName("天禽")));
    // 甲寅 decade: 子 丑 void (坎 艮); the horse of 巳 is 亥 (乾).
    EXPECT_TRUE(isVoid(c, Palace::Kan));
    EXPECT_TRUE(isVoid(c, Palace::Gen));
    EXPECT_FALSE(isVoid(c, Palace::Li));
    EXPECT_TRUE(hasHorse(c, Palace::Qian));
    EXPECT_FALSE(hasHorse(c, Palace::Kun));
    EXPECT_EQ(dayStemOf(c), stem("戊"));
    EXPECT_EQ(hourStemOf(c), stem("丁"));
}

// 2026-12-16 00:00: 甲子 hour of a 甲子 day, so both stems are read as 戊;
// the stars and gates stand at home (伏吟), 天显时格, and 丙 sits in its tomb
// palace 乾.
TEST(ChartReading, ReadsAJiaHourAtHome) {
    const chart::TypedChart c = chart::computeTypedChart({{2026, 12, 16, 0, 0}, ChartMethod::ChaiBu});
    EXPECT_EQ(dayStemOf(c), stem("戊"));
    EXPECT_EQ(hourStemOf(c), stem("戊"));
    EXPECT_TRUE(heavenStemsIn(c, Palace::Xun).contains(stem("戊")));
    const BannerReading b = bannerOf(c);
    EXPECT_TRUE(b.starsFuYin && b.gatesFuYin);
    EXPECT_FALSE(b.starsFanYin || b.gatesFanYin);
    EXPECT_EQ(specialHourOf(c), *specialHourOfName("天显时格"));
    EXPECT_TRUE(stemEntombed(c, Palace::Qian));
    EXPECT_FALSE(stemEntombed(c, Palace::Kun));
    for (Palace p : OuterPalaces) EXPECT_FALSE(gatePressed(c, p)) << palaceName(p);
}

// Every banner the engine can show, and what it says of the stars and gates.
TEST(ChartReading, ReadsEveryBanner) {
    struct Row {
        std::string_view line1, line2;
        bool starsFu, starsFan, gatesFu, gatesFan;
    };
    const std::vector<Row> rows = {
        {"伏吟", "星门", true, false, true, false},  {"星反", "门伏", false, true, true, false},
        {"星伏", "门反", true, false, false, true},  {"反吟", "星门", false, true, false, true},
        {"伏吟", "九星", true, false, false, false}, {"伏吟", "八门", false, false, true, false},
        {"反吟", "九星", false, true, false, false}, {"反吟", "八门", false, false, false, true},
        {"运筹", "帷幄", false, false, false, false},
    };
    const std::vector<chart::FuFanYinBanner> banners = chart::fuFanYinBanners();
    ASSERT_EQ(banners.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        ASSERT_EQ(banners[i].line1, row.line1);
        ASSERT_EQ(banners[i].line2, row.line2);
        chart::TypedChart c;
        c.fuFanYin = static_cast<chart::FuFanYin>(i);
        const BannerReading b = bannerOf(c);
        EXPECT_EQ(b.line1, row.line1);
        EXPECT_EQ(b.line2, row.line2);
        EXPECT_EQ(b.starsFuYin, row.starsFu) << row.line1 << row.line2;
        EXPECT_EQ(b.starsFanYin, row.starsFan) << row.line1 << row.line2;
        EXPECT_EQ(b.gatesFuYin, row.gatesFu) << row.line1 << row.line2;
        EXPECT_EQ(b.gatesFanYin, row.gatesFan) << row.line1 << row.line2;
    }
}

}  // namespace
