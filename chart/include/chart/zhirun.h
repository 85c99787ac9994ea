#pragma once
// The blocks of 置闰 (超神接气置闰法).
//
// The days 甲子, 己卯, 甲午 and 己酉 (the 符头) open a block of fifteen days
// each. The blocks carry the term labels one after the other, 冬至, 小寒 …
// 大雪, 冬至 …; the offset of a block is the civil date of its label's term
// (UTC+8) less the date of its 符头, in whole days. A block labelled 芒种 or
// 大雪 whose offset reaches ZhiRunLeapThreshold is followed by a second block
// of the same label (the 闰), and every later label moves one block on.
//
// The chain has no start: it is one sequence over all years, and a day has
// the same label whichever year one begins to count from. Rather than run it
// from far back, each year's blocks are laid from the last block of the
// previous 大雪, and that block is found from the terms alone:
//
//  - Call e the offset of the last block of a 芒种 or 大雪 label (the 闰
//    block if there is one). From one such label to the next the chain
//    moves twelve blocks, 180 days, while the term moves some 180 + Δ days,
//    so the first block of the next label has offset e + Δ, and its last
//    one e + Δ, or e + Δ − 15 when e + Δ reaches the threshold.
//  - Hence e < threshold always, and e ≥ threshold − 15 whenever the e
//    before it was and Δ ≥ 0. Δ < 0 (a half-year of 179 days or less; the
//    winter half of some far years) lets e fall below that, but never twice
//    running: two half-years make a year, 365 or 366 days, so the Δ before a
//    negative one is at least 5.
//  - So when the half-year before a 芒种 or 大雪 is 180 days or more, its last
//    block is the one block whose offset lies in [threshold − 15, threshold);
//    otherwise it follows, by one step of the rule, from that of the label
//    before, whose half-year was long.
//
// The sweep test runs the plain chain day by day from several starting years
// and finds the same labels as these tables, every day of 1900-2100.
//
// A year's blocks are made once per calendar mode, under a lock, and read
// without one (calendar/year_cache.h); making them reads the terms of that
// year and the year before, which a chart of that year reads anyway.

#include <cstdint>
#include <span>

#include "calendar/calendar_mode.h"
#include "calendar/civil_date.h"
#include "calendar/date_check.h"
#include "calendar/moment.h"

namespace chart {

// A 芒种 or 大雪 block whose offset is this many days or more is followed by
// a 闰 block. Some texts read the rule's "more than nine days" as ten or more.
inline constexpr int ZhiRunLeapThreshold = 9;

struct ZhiRunBlock {
    std::int64_t futou = 0;             // day count (calendar/civil.h) of the block's 符头
    calendar::CivilDate futouDate;      // the same as a date
    int label = 22;                     // term index of the block's label
    calendar::ExactMoment termMoment;   // the moment of that term
    int offsetDays = 0;                 // the term's civil date − the 符头's
    bool leap = false;                  // the second block of its label
};

// The years that have blocks: one on either side of the supported years, for
// the days at their ends.
inline constexpr calendar::YearSpan ZhiRunYears{calendar::SupportedYears.first - 1,
                                               calendar::SupportedYears.last + 1};

// The blocks labelled from the 冬至 of year − 1 to the 大雪 of `year`, 闰
// blocks included (24 to 26), in order; each starts fifteen days after the
// one before, and the first one fifteen days after the last of the year
// before. A year outside ZhiRunYears is read as the nearest one.
std::span<const ZhiRunBlock> zhiRunBlocksOfYear(int year, calendar::CalendarMode mode);

// The block that holds a day (a day count); a day beyond the blocks of
// ZhiRunYears gets the first or the last block. The search starts from the
// blocks of `nearYear` (the day's civil year, or one next to it) when given.
const ZhiRunBlock& zhiRunBlockOfDay(std::int64_t day, calendar::CalendarMode mode, int nearYear = 0);

// The day of a moment as its day pillar (1..60, calendar/pillars.h) counts
// it: the civil date's day count, or the next one once the pillar has turned
// to the next day (from 23:00).
std::int64_t zhiRunDayOf(const calendar::CivilMoment& moment, int dayPillar);

}  // namespace chart
