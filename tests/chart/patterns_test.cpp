#include <gtest/gtest.h>

#include <utility>

#include "chart/dunjia_patterns.h"
#include "chart/special_hour.h"
#include "chart_fixture.h"
#include "ganzhi/gate.h"
#include "ganzhi/spirit.h"

using namespace chart;

namespace {

struct PatternCase {
    const char* trigram;
    const char* gate;
    const char* spirit;
    const char* heaven;
    const char* earth;
    const char* tag;
};

std::string_view patternOf(const char* trigram, const char* gate, const char* spirit, const char* heaven,
                           const char* earth) {
    return dunjiaPatternName(dunjiaPatternOf(*ganzhi::Palace::fromName(trigram), *ganzhi::Gate::fromName(gate),
                                             *ganzhi::Spirit::fromName(spirit), *ganzhi::Stem::fromName(heaven),
                                             *ganzhi::Stem::fromName(earth)));
}

}  // namespace

TEST(DunjiaPatterns, PrecedenceOfRules) {
    const PatternCase cases[] = {
        {"巽", "开门", "太阴", "乙", "己", "风遁"},  // rows 1, 10, 14
        {"震", "开门", "太阴", "乙", "己", "地遁"},
        {"震", "休门", "太阴", "丁", "戊", "人遁"},  // rows 1, 11
        {"震", "生门", "太阴", "丁", "戊", "真诈"},
        {"坎", "生门", "螣蛇", "乙", "辛", "龙遁"},  // rows 15, 16
        {"离", "生门", "螣蛇", "乙", "辛", "云遁"},
        {"艮", "休门", "螣蛇", "乙", "辛", "虎遁"},
        {"艮", "开门", "螣蛇", "乙", "辛", "云遁"},
        {"艮", "生门", "螣蛇", "乙", "辛", "云遁"},
        {"艮", "开门", "螣蛇", "乙", "己", "地遁"},
        {"兑", "生门", "九天", "丙", "丁", "神遁"},  // rows 9, 12
        {"兑", "开门", "白虎", "丙", "丁", "天遁"},
        {"兑", "休门", "白虎", "丙", "丁", ""},      // 天遁 takes no 休门
        {"乾", "杜门", "九地", "丁", "庚", "鬼遁"},  // rows 5, 13
        {"乾", "杜门", "六合", "己", "庚", "地假"},
        {"坤", "惊门", "九天", "壬", "乙", "人假"},
        {"坤", "惊门", "九天", "癸", "乙", ""},
        {"坤", "景门", "九天", "丙", "乙", "天假"},
        {"坤", "伤门", "九地", "癸", "乙", "神假"},
        {"坤", "死门", "九地", "己", "乙", "鬼假"},
        {"坤", "开门", "九地", "丙", "乙", "重诈"},
        {"坤", "休门", "六合", "丁", "乙", "休诈"},
        {"坤", "开门", "太阴", "戊", "乙", ""},      // 戊 庚 辛 never head a tag
        {"坤", "开门", "太阴", "庚", "乙", ""},
    };
    for (const PatternCase& k : cases) {
        EXPECT_EQ(patternOf(k.trigram, k.gate, k.spirit, k.heaven, k.earth), k.tag)
            << k.trigram << k.gate << k.spirit << k.heaven << k.earth;
    }
    EXPECT_EQ(dunjiaPatternTags().size(), 17u);
}

TEST(DunjiaPatterns, PalaceRestrictedRules) {
    // 开门 with 乙 over 己 everywhere (值符 as the spirit): 龙遁 only in 坎,
    // 风遁 only in 巽, 地遁 elsewhere.
    EXPECT_EQ(patternOf("坎", "开门", "值符", "乙", "己"), "龙遁");
    EXPECT_EQ(patternOf("巽", "开门", "值符", "乙", "己"), "风遁");
    EXPECT_EQ(patternOf("震", "开门", "值符", "乙", "己"), "地遁");
    EXPECT_EQ(patternOf("离", "开门", "值符", "戊", "己"), "");
}

namespace {

// A chart with the given hour and day pillars and a duty gate palace, and the
// earth and heaven stems of one Luoshu palace set by hand.
TypedChart specialHourChart(const char* hour, const char* day, int dutyGatePalace) {
    TypedChart c;
    c.pillars.hour = fixture::pair(hour);
    c.pillars.day = fixture::pair(day);
    c.dutyGatePalace = ganzhi::Palace::ofLuoshu(dutyGatePalace);
    for (int l = 1; l <= 9; ++l) c.heavenStem[ganzhi::Palace::ofLuoshu(l)] = c.earthStem[ganzhi::Palace::ofLuoshu(l)] = ganzhi::Stem::Wu;
    return c;
}

ganzhi::Stem stem(const char* name) { return *ganzhi::Stem::fromName(name); }

}  // namespace

TEST(SpecialHour, FirstMatchWins) {
    struct Case {
        const char* hour;
        const char* day;
        int gate;              // duty gate palace (Luoshu)
        const char* earthKun;  // earth stem of 坤
        const char* earthLi;   // earth stem of 离
        const char* heavenLi;  // heaven stem of 离
        const char* centre;    // centre earth stem
        const char* title;
    };
    const Case cases[] = {
        {"庚午", "甲子", 9, "戊", "丁", "丙", "戊", "【 五不遇时 】"},
        {"辛未", "甲子", 9, "戊", "丁", "丙", "戊", "【 玉女守门 】"},  // 比较正常: later steps decide
        {"甲寅", "戊辰", 9, "戊", "戊", "戊", "戊", "【 五不遇时 】"},
        {"甲申", "乙丑", 9, "戊", "戊", "戊", "戊", "【 天显时格 】"},
        {"甲子", "甲子", 9, "戊", "戊", "戊", "戊", "【 天显时格 】"},
        {"丙寅", "甲子", 2, "戊", "戊", "戊", "丁", "【 玉女守门 】"},  // 坤 with 丁 in the centre
        {"丙寅", "甲子", 9, "戊", "丁", "丙", "戊", "【 玉女守门 】"},
        {"丙寅", "甲子", 9, "戊", "戊", "丙", "戊", "【 三奇得使 】"},
        {"丙寅", "甲子", 9, "戊", "戊", "庚", "戊", ""},
        {"丙寅", "甲子", 5, "丁", "丁", "乙", "丁", ""},  // duty gate in the centre
    };
    for (const Case& k : cases) {
        TypedChart c = specialHourChart(k.hour, k.day, k.gate);
        c.earthStem[ganzhi::Palace::Kun] = stem(k.earthKun);
        c.earthStem[ganzhi::Palace::Li] = stem(k.earthLi);
        c.heavenStem[ganzhi::Palace::Li] = stem(k.heavenLi);
        c.earthStem[ganzhi::Palace::Centre] = stem(k.centre);
        EXPECT_EQ(specialHourTitle(specialHourOf(c)), k.title) << k.hour << k.day << k.gate;
    }
    EXPECT_EQ(specialHourTitles().size(), 4u);
}

// 五不遇时: the hour stem overcomes the day stem and has its polarity. For
// each day stem exactly one hour stem does (甲 day, 庚 hour; 戊 day, 甲
// hour; …), and only at that hour is the title 五不遇.
TEST(SpecialHour, WuBuYuIsTheHourStemThatStrikesTheDayStem) {
    const std::pair<const char*, const char*> strikes[] = {
        {"甲", "庚"}, {"乙", "辛"}, {"丙", "壬"}, {"丁", "癸"}, {"戊", "甲"},
        {"己", "乙"}, {"庚", "丙"}, {"辛", "丁"}, {"壬", "戊"}, {"癸", "己"},
    };
    for (const auto& [day, striking] : strikes) {
        for (int h = 0; h < 10; ++h) {
            const ganzhi::Stem hour = ganzhi::Stem::at(h);
            TypedChart c = specialHourChart("丙寅", "甲子", 9);
            c.pillars.hour = *ganzhi::GanZhi::of(hour, ganzhi::Branch::at(h));
            c.pillars.day = *ganzhi::GanZhi::of(stem(day), ganzhi::Branch::at(stem(day).index()));
            EXPECT_EQ(specialHourOf(c) == SpecialHour::WuBuYu, hour == stem(striking)) << day << " day, " << hour.name();
        }
    }
}
