// The 置闰 chain over whole centuries. The engine lays each year's blocks
// from the terms near it (chart/zhirun.h); here the chain is run as the rule
// states it, block after block from a starting year, and every day of
// 1900-2100 must get the same block from both, whichever year the plain
// chain started in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "calendar/civil_second.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "chart/zhirun.h"

using calendar::CalendarMode;
using namespace chart;

namespace {

constexpr int MangZhong = 9;
constexpr int DaXue = 21;

std::int64_t dayCountOf(int year, int month, int day) {
    return static_cast<std::int64_t>(calendar::dayCount(year, month, day, calendar::CalendarKind::Automatic));
}

bool isFutou(std::int64_t day) {
    const calendar::CivilDate d = calendar::civilDateOfDayCount(day, calendar::CalendarKind::Automatic);
    const int pillar = calendar::dayPillar(d.year, d.month, d.day, 12, calendar::CalendarKind::Automatic);
    return pillar == 1 || pillar == 16 || pillar == 31 || pillar == 46;  // 甲子 己卯 甲午 己酉
}

// Labels counted on from 小寒 of year 0: 24 × year + the term's place in its
// civil year (小寒 0 … 冬至 23).
struct Label {
    std::int64_t n;
    int year() const { return static_cast<int>(n / 24); }
    int termIndex() const { return calendar::termIndexOfTermNumber(static_cast<int>(n % 24) + 1); }
    std::int64_t termDay(CalendarMode mode) const {
        return calendar::dayCountOfCivilSecond(calendar::termSecondOf(year(), termIndex(), mode));
    }
};

struct PlainBlock {
    std::int64_t futou;
    int label;
    int offset;
    bool leap;
};

// The chain as the rule says it, from the first 符头 of `startYear`, its
// first block given the first term on or after it. Blocks up to `lastDay`.
std::vector<PlainBlock> plainChain(int startYear, std::int64_t lastDay, CalendarMode mode) {
    std::int64_t futou = dayCountOf(startYear, 1, 1);
    while (!isFutou(futou)) ++futou;
    Label label{24LL * startYear};
    while (label.termDay(mode) < futou) ++label.n;
    std::vector<PlainBlock> chain;
    bool leapNext = false;
    for (; futou <= lastDay; futou += 15) {
        const int offset = static_cast<int>(label.termDay(mode) - futou);
        chain.push_back({futou, label.termIndex(), offset, leapNext});
        const bool mayLeap = label.termIndex() == MangZhong || label.termIndex() == DaXue;
        if (!leapNext && mayLeap && offset >= ZhiRunLeapThreshold) {
            leapNext = true;
        } else {
            leapNext = false;
            ++label.n;
        }
    }
    return chain;
}

struct Figures {
    long days = 0;
    int leaps = 0;
    int minOffset = 100;
    int maxOffset = -100;
};

Figures checkCenturies(CalendarMode mode) {
    const std::int64_t first = dayCountOf(1900, 1, 1);
    const std::int64_t last = dayCountOf(2100, 12, 31);
    Figures f;
    // Started from years of every kind of state, the plain chain settles
    // before 1900 and then agrees with the engine's every day.
    for (int startYear : {1850, 1861, 1874, 1883}) {
        SCOPED_TRACE("plain chain from " + std::to_string(startYear));
        const std::vector<PlainBlock> chain = plainChain(startYear, last, mode);
        std::size_t b = 0;
        while (chain[b].futou + 15 <= first) ++b;
        for (std::int64_t day = first; day <= last; ++day) {
            if (day >= chain[b].futou + 15) ++b;
            const PlainBlock& plain = chain[b];
            const ZhiRunBlock& block = zhiRunBlockOfDay(day, mode);
            if (block.futou != plain.futou || block.label != plain.label || block.leap != plain.leap ||
                block.offsetDays != plain.offset) {
                ADD_FAILURE() << "day " << day << ": engine " << block.futou << "/" << block.label << "/"
                              << block.offsetDays << "/" << block.leap << ", plain chain " << plain.futou << "/"
                              << plain.label << "/" << plain.offset << "/" << plain.leap;
                return f;
            }
        }
        if (startYear != 1850) continue;

        // The rule's properties, on the blocks that cover 1900-2100.
        std::size_t i = 0;
        while (chain[i].futou + 15 <= first) ++i;
        for (; i < chain.size(); ++i) {
            const PlainBlock& block = chain[i];
            const PlainBlock& before = chain[i - 1];
            EXPECT_EQ(block.futou - before.futou, 15);
            EXPECT_TRUE(isFutou(block.futou));
            if (block.leap) {
                ++f.leaps;
                // A 闰 follows only a 芒种 or 大雪 block whose offset reached the threshold.
                EXPECT_EQ(block.label, before.label);
                EXPECT_FALSE(before.leap);
                EXPECT_TRUE(before.label == MangZhong || before.label == DaXue) << before.label;
                EXPECT_GE(before.offset, ZhiRunLeapThreshold);
            } else {
                // Otherwise the label moves one term on.
                EXPECT_EQ(block.label, before.label % 24 + 1);
                if (before.label == MangZhong || before.label == DaXue) {
                    EXPECT_LT(before.offset, ZhiRunLeapThreshold) << before.futou;
                }
            }
            f.minOffset = std::min(f.minOffset, block.offset);
            f.maxOffset = std::max(f.maxOffset, block.offset);
        }
        f.days = last - first + 1;
    }
    return f;
}

}  // namespace

TEST(ZhiRunChain, EveryDayOf1900To2100AgreesWithThePlainChain) {
    for (CalendarMode mode : {CalendarMode::Astronomical, CalendarMode::Formula}) {
        SCOPED_TRACE(std::string(calendar::calendarModeName(mode)));
        const Figures f = checkCenturies(mode);
        EXPECT_EQ(f.days, 73414);
        EXPECT_GE(f.minOffset, -9);
        EXPECT_LE(f.maxOffset, 14);
        // Some five days gained a year, fifteen a 闰: about one every three years.
        EXPECT_GE(f.leaps, 60);
        EXPECT_LE(f.leaps, 75);
        std::cout << calendar::calendarModeName(mode) << ": " << f.days << " days, " << f.leaps
                  << " 闰, offsets " << f.minOffset << ".." << f.maxOffset << "\n";
    }
}
