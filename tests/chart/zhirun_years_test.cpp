// The 置闰 blocks of every year the program charts, in both calendars: slow
// (the astronomical terms of ten thousand years), so in the sweep target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>

#include "calendar/calendar_mode.h"
#include "chart/zhirun.h"

using calendar::CalendarMode;
using namespace chart;

namespace {
constexpr int MangZhong = 9;  // term indices
constexpr int DaXue = 21;
}  // namespace

TEST(ZhiRunChain, YearsJoinAcrossEveryAcceptedYear) {
    // Each year's blocks begin where the year before ended, fifteen days
    // apart, each on a 符头, in both calendars: no day is left out and none
    // has two labels. Offsets stay where the rule keeps them.
    for (CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
        SCOPED_TRACE(std::string(calendar::calendarModeName(mode)));
        std::int64_t end = zhiRunBlocksOfYear(ZhiRunYears.first, mode).front().futou;
        std::map<int, int> leapsByLabel;
        int minOffset = 100, maxOffset = -100;
        for (int year = ZhiRunYears.first; year <= ZhiRunYears.last; ++year) {
            const auto blocks = zhiRunBlocksOfYear(year, mode);
            ASSERT_GE(blocks.size(), 24u);
            ASSERT_LE(blocks.size(), 26u);
            ASSERT_EQ(blocks.front().futou, end) << year;
            ASSERT_EQ(blocks.front().label, 22) << year;
            ASSERT_EQ(blocks.back().label, 21) << year;
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                if (i > 0) {
                    ASSERT_EQ(blocks[i].futou - blocks[i - 1].futou, 15) << year;
                }
                if (blocks[i].leap) {
                    ++leapsByLabel[blocks[i].label];
                    ASSERT_GE(blocks[i - 1].offsetDays, ZhiRunLeapThreshold) << year;
                }
                minOffset = std::min(minOffset, blocks[i].offsetDays);
                maxOffset = std::max(maxOffset, blocks[i].offsetDays);
            }
            end = blocks.back().futou + 15;
        }
        EXPECT_EQ(leapsByLabel.size(), 2u);
        EXPECT_GE(minOffset, -9);
        EXPECT_LE(maxOffset, 14);
        std::cout << calendar::calendarModeName(mode) << " years " << ZhiRunYears.first << ".." << ZhiRunYears.last
                  << ": 闰 after 芒种 " << leapsByLabel[MangZhong] << ", after 大雪 " << leapsByLabel[DaXue]
                  << ", offsets " << minOffset << ".." << maxOffset << "\n";
    }
}
