#include <gtest/gtest.h>

#include <concepts>
#include <set>
#include <type_traits>
#include <string>

#include "ganzhi/ganzhi.h"
#include "ganzhi/gate.h"
#include "ganzhi/lookups.h"
#include "ganzhi/palace.h"
#include "ganzhi/ring_marks.h"
#include "ganzhi/spirit.h"
#include "ganzhi/star.h"

using namespace ganzhi;

// The value types do not mix: a stem is no branch, no gate is a spirit, and
// none is made from a bare number or compared with one; positions are asked
// for by at() and index().
static_assert(!std::is_convertible_v<Stem, Branch> && !std::is_convertible_v<Branch, Stem>);
static_assert(!std::is_convertible_v<Gate, Spirit> && !std::is_convertible_v<Star, Palace>);
static_assert(!std::is_constructible_v<Stem, int> && !std::is_constructible_v<Branch, int>);
static_assert(!std::is_constructible_v<Gate, int> && !std::is_constructible_v<Palace, int>);
static_assert(!std::is_convertible_v<Stem, int> && !std::is_convertible_v<Palace, int>);
static_assert(!std::equality_comparable_with<Stem, Branch> && !std::equality_comparable_with<Stem, int>);

TEST(Cyclic, StepsWrapBothWays) {
    EXPECT_EQ(Stem::Gui.next(), Stem::Jia);
    EXPECT_EQ(Stem::Jia.previous(), Stem::Gui);
    EXPECT_EQ(Stem::Jia.next(23), Stem::Ding);
    EXPECT_EQ(Stem::Jia.next(-21), Stem::Gui);
    EXPECT_EQ(Branch::Hai.stepsTo(Branch::Zi), 1);
    EXPECT_EQ(Branch::Zi.stepsTo(Branch::Hai), 11);
    EXPECT_EQ(Spirit::NineHeaven.next(), Spirit::Chief);
    for (int i = -130; i <= 130; ++i) {
        EXPECT_EQ(Branch::Yin.next(i).previous(i), Branch::Yin) << i;
        EXPECT_EQ(Branch::Yin.stepsTo(Branch::Yin.next(i)), wrapIndex(i, 12)) << i;
    }
}

TEST(GanZhi, PairsNamesAndDecades) {
    std::set<std::string> names;
    for (int n = 1; n <= 60; ++n) {
        const GanZhi g = GanZhi::ofCycleIndex(n);
        EXPECT_EQ(g.cycleIndex(), n);
        EXPECT_EQ(GanZhi::of(g.stem(), g.branch()), g);
        EXPECT_EQ(GanZhi::fromName(g.name()), g);
        EXPECT_EQ(std::string(g.name()), ganZhiName(n));
        names.insert(std::string(g.name()));
        // The decade's head is the last 甲 at or before the pair.
        const GanZhi head = headOf(g.decade());
        EXPECT_EQ(head.stem(), Stem::Jia);
        EXPECT_LE(head.stepsTo(g), 9);
    }
    EXPECT_EQ(names.size(), 60u);
    EXPECT_EQ(GanZhi::ofCycleIndex(0).name(), "癸亥");
    EXPECT_FALSE(GanZhi::of(Stem::Jia, Branch::Chou).has_value());
    EXPECT_FALSE(GanZhi::fromName("甲丑").has_value());
    // 甲寅 hides behind 癸 and leaves 子丑 void.
    const Decade d = GanZhi::fromName("庚申")->decade();
    EXPECT_EQ(headOf(d).name(), "甲寅");
    EXPECT_EQ(d.hidingStem(), Stem::Gui);
    EXPECT_EQ(d.voids()[0], Branch::Zi);
    EXPECT_EQ(d.voids()[1], Branch::Chou);
}

TEST(Palace, RingAndLuoshuNumbersAreInverse) {
    //                     坎 艮 震 巽 离 坤 兑 乾
    const int luoshu[] = {1, 8, 3, 4, 9, 2, 7, 6};
    for (int r = 1; r <= 8; ++r) {
        const Palace p = Palace::ofRing(r);
        EXPECT_EQ(p.ringIndex(), r);
        EXPECT_EQ(p.luoshu(), luoshu[r - 1]);
        EXPECT_EQ(Palace::ofLuoshu(p.luoshu()), p);
        EXPECT_EQ(p.name(), PalaceTrigrams[static_cast<std::size_t>(r - 1)]);
        EXPECT_EQ(Palace::fromName(p.name()), p);
        EXPECT_EQ(p.alongRing(1).ringIndex(), r % 8 + 1);
        EXPECT_EQ(p.alongRing(-1).ringIndex(), (r + 6) % 8 + 1);
        EXPECT_EQ(p.alongRing(-r), Palace::Qian);
    }
    EXPECT_EQ(Palace::Centre.ringIndex(), 0);
    EXPECT_EQ(Palace::ofRing(0), Palace::Centre);
    EXPECT_EQ(Palace::Centre.lodged(), Palace::Kun);
    EXPECT_EQ(Palace::Centre.alongRing(1), Palace::Dui);  // from 坤
    EXPECT_EQ(Palace::Li.alongLuoshu(1), Palace::Kan);
    EXPECT_EQ(Palace::Kan.alongLuoshu(-1), Palace::Li);
    EXPECT_EQ(Palace::Xun.alongLuoshu(1), Palace::Centre);
    EXPECT_EQ(Palace::Qian.ringStepsTo(Palace::Kan), 1);
    EXPECT_FALSE(Palace::fromName("宫").has_value());
}

TEST(Elements, OfStemsBranchesPalacesAndGates) {
    EXPECT_EQ(Element::Wood.generates(), Element::Fire);
    EXPECT_EQ(Element::Water.generates(), Element::Wood);
    EXPECT_EQ(Element::Metal.overcomes(), Element::Wood);
    EXPECT_EQ(Element::Water.overcomes(), Element::Fire);
    EXPECT_EQ(Stem::Ren.element(), Element::Water);
    EXPECT_EQ(Branch::Yin.palace(), Palace::Gen);
    EXPECT_EQ(Branch::Yin.palace().element(), Element::Earth);
    EXPECT_EQ(Gate::Open.element(), Element::Metal);
    EXPECT_EQ(Gate::Life.element(), Element::Earth);
    EXPECT_EQ(Palace::Centre.element(), Element::Earth);
}

TEST(StarsAndGates, HomesNamesAndTurns) {
    EXPECT_EQ(Star::ofHome(Palace::Kan).name(), "天蓬");
    EXPECT_EQ(Star::ofHome(Palace::Centre).shortName(), "禽");
    EXPECT_EQ(Star::ofHome(Palace::Kan).next(), Star::ofHome(Palace::Gen));
    EXPECT_EQ(Star::ofHome(Palace::Centre).next(), Star::ofHome(Palace::Dui));  // 禽 counts as 芮
    EXPECT_EQ(Star::fromName("天英")->home(), Palace::Li);
    EXPECT_EQ(Gate::ofHome(Palace::Centre), Gate::Death);
    EXPECT_EQ(Gate::Open.next(), Gate::Rest);
    EXPECT_EQ(Gate::Rest.name(), "休门");
    EXPECT_EQ(Gate::Rest.shortName(), "休");
    EXPECT_EQ(Gate::fromName("景门"), Gate::View);
    EXPECT_FALSE(Gate::fromName("景").has_value());
}

TEST(Lookups, MonthGeneralNobleAndHorse) {
    EXPECT_EQ(monthGeneralOfTerm(1), Branch::Zi);
    EXPECT_EQ(monthGeneralOfTerm(2), Branch::Hai);
    EXPECT_EQ(monthGeneralOfTerm(24), Branch::Zi);
    EXPECT_EQ(nobleOf(Stem::Geng, true), Branch::Chou);
    EXPECT_EQ(nobleOf(Stem::Xin, false), Branch::Wu);
    EXPECT_EQ(Branch::Shen.horse(), Branch::Yin);
    EXPECT_EQ(Branch::Chou.horse(), Branch::Hai);
    EXPECT_EQ(HeavenlyGeneral::at(0).name(), "贵");
    EXPECT_EQ(BuildingStar::at(11).name(), "闭");
}
