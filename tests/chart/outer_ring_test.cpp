#include <gtest/gtest.h>

#include <array>
#include <string>

#include "chart/outer_ring.h"
#include "chart_fixture.h"

using namespace chart;
using ganzhi::Branch;

namespace {

template <typename Value, std::size_t N>
std::string ringText(const std::array<Value, N>& ring) {
    std::string s;
    for (const Value& v : ring) s += v.name();
    return s;
}

Branch branch(const char* name) { return *Branch::fromName(name); }

int termIndex(const char* name) { return ganzhi::indexOf(ganzhi::TermNameTable, name); }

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
        const std::array<Branch, 12> ring =
            monthGeneralRing(ganzhi::monthGeneralOfTerm(termIndex(k.term)), fixture::pair(k.hour).branch());
        EXPECT_EQ(ringText(ring), k.ring) << k.term << k.hour;
    }
}

TEST(BuildingStars, JianOnTheMonthBranch) {
    //                                               子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    EXPECT_EQ(ringText(buildingStarRing(branch("寅"))), "开闭建除满平定执破危成收");
    EXPECT_EQ(ringText(buildingStarRing(branch("子"))), "建除满平定执破危成收开闭");
}

TEST(HeavenlyGenerals, ForwardAndBackward) {
    EXPECT_EQ(ringText(heavenlyGeneralRing(branch("子"), true)), "贵螣朱六勾青空白常玄阴后");
    //                                                          子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    EXPECT_EQ(ringText(heavenlyGeneralRing(branch("午"), false)), "空青勾六朱螣贵后阴玄常白");
}

TEST(HeavenlyGenerals, DirectionByPosition) {
    for (const char* b : {"亥", "子", "丑", "寅", "卯", "辰"}) EXPECT_TRUE(isForwardNoblePosition(branch(b))) << b;
    for (const char* b : {"巳", "午", "未", "申", "酉", "戌"}) EXPECT_FALSE(isForwardNoblePosition(branch(b))) << b;
}

TEST(HeavenlyGenerals, NobleStandsWhereTheMonthGeneralRingCarriesIt) {
    // 冬至 at a 甲子 hour: 子 holds 丑; a 阴遁 庚 day has its noble in 未,
    // which the ring carries at 午: 贵 on 午, running backward.
    TypedChart t = fixture::factsOf(-1, "甲子", "拆补", "庚午");
    t.labelTerm = t.term.current = termIndex("冬至");
    fillRing(t);
    EXPECT_EQ(t.noble, branch("未"));
    EXPECT_EQ(t.monthGeneral[6], branch("未"));
    EXPECT_EQ(ringText(t.heavenlyGeneral), "空青勾六朱螣贵后阴玄常白");
}
