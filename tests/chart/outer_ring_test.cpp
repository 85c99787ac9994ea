#include <gtest/gtest.h>

#include <string>

#include "chart/outer_ring.h"
#include "chart_fixture.h"

using namespace chart;

namespace {

Chart ringChart(const char* term, const char* hourPillar) {
    Chart c;
    c.header.solarTermName = term;
    c.header.pillars.hour = fixture::ganZhiIndex(hourPillar);
    return c;
}

// A ring field in branch order 子 … 亥.
template <typename Field>
std::string ringText(const Chart& c, Field field) {
    std::string s;
    for (const RingCell& cell : c.ring) s += cell.*field;
    return s;
}

}  // namespace

TEST(MonthGeneralRing, GeneralStandsOnTheHourBranch) {
    struct Case {
        const char* term;
        const char* hour;
        const char* ring;  // 子 … 亥
    };
    const Case cases[] = {
        {"清明", "甲午", "辰巳午未申酉戌亥子丑寅卯"},  // 戌 on 午, 亥 on 未, 子 on 申 … 酉 on 巳
        {"大寒", "甲子", "子丑寅卯辰巳午未申酉戌亥"},
        {"立春", "乙亥", "丑寅卯辰巳午未申酉戌亥子"},
        {"冬至", "甲子", "丑寅卯辰巳午未申酉戌亥子"},
        {"小寒", "丙子", "丑寅卯辰巳午未申酉戌亥子"},
    };
    for (const Case& k : cases) {
        Chart c = ringChart(k.term, k.hour);
        fillMonthGeneralRing(c);
        EXPECT_EQ(ringText(c, &RingCell::monthGeneral), k.ring) << k.term << k.hour;
    }
}

TEST(MonthGeneralRing, UnknownTermWritesNothing) {
    Chart c = ringChart("", "甲子");
    fillMonthGeneralRing(c);
    EXPECT_EQ(ringText(c, &RingCell::monthGeneral), "");
    EXPECT_EQ(locateOnMonthGeneralRing(c, "子"), "");
}

TEST(BuildingStars, JianOnTheMonthBranch) {
    Chart c = ringChart("立春", "甲子");
    fillBuildingStars(c, "寅");
    //                                        子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    EXPECT_EQ(ringText(c, &RingCell::buildingStar), "开闭建除满平定执破危成收");
    fillBuildingStars(c, "子");
    EXPECT_EQ(ringText(c, &RingCell::buildingStar), "建除满平定执破危成收开闭");
}

TEST(HeavenlyGenerals, ForwardAndBackward) {
    Chart c = ringChart("冬至", "甲子");  // 子 holds 丑
    fillMonthGeneralRing(c);
    const std::string p = locateOnMonthGeneralRing(c, "丑");
    EXPECT_EQ(p, "子");
    ASSERT_TRUE(isForwardNoblePosition(p));
    fillHeavenlyGenerals(c, p, true);
    EXPECT_EQ(ringText(c, &RingCell::heavenlyGeneral), "贵螣朱六勾青空白常玄阴后");
    fillHeavenlyGenerals(c, "午", false);
    //                                           子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    EXPECT_EQ(ringText(c, &RingCell::heavenlyGeneral), "空青勾六朱螣贵后阴玄常白");
}

TEST(HeavenlyGenerals, DirectionByPosition) {
    for (const char* b : {"亥", "子", "丑", "寅", "卯", "辰"}) EXPECT_TRUE(isForwardNoblePosition(b)) << b;
    for (const char* b : {"巳", "午", "未", "申", "酉", "戌", ""}) EXPECT_FALSE(isForwardNoblePosition(b)) << b;
}
