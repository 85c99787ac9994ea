#include "chart/zhirun.h"

#include <algorithm>
#include <array>
#include <memory>

#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "calendar/civil_second.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "calendar/year_cache.h"

namespace chart {
namespace {

using calendar::CalendarMode;

constexpr int BlockDays = 15;
constexpr int HalfYearBlocks = 12;  // from a 芒种 label to the next 大雪 label, and from 大雪 to 芒种
constexpr int MangZhong = 9;        // term indices
constexpr int DaXue = 21;
constexpr int DongZhi = 22;

// Up to two 闰 blocks a year, one after 芒种 and one after 大雪.
struct ZhiRunYear {
    std::array<ZhiRunBlock, 26> blocks{};
    std::size_t count = 0;

    std::int64_t first() const { return blocks[0].futou; }
    std::int64_t end() const { return blocks[count - 1].futou + BlockDays; }
};

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }

std::int64_t dayCountOf(const calendar::CivilMoment& moment) {
    return calendar::dayCountOfCivilSecond(calendar::civilSecondOf(moment));
}

calendar::CivilDate dateOf(std::int64_t day) { return calendar::civilDateOfDayCount(day, calendar::lunarCalendarKind); }

// The 符头 of the block that holds a day: the day less its place among the
// fifteen days that 甲子 (and 己卯, 甲午, 己酉) begin, read off the day pillar.
std::int64_t futouOf(std::int64_t day) {
    const calendar::CivilDate d = dateOf(day);
    const int pillar = calendar::dayPillar(d.year, d.month, d.day, 12, calendar::pillarCalendarKind);
    return day - (pillar - 1) % BlockDays;
}

struct Term {
    calendar::ExactMoment moment;
    std::int64_t day = 0;  // day count of its civil date
};

Term termOf(int year, int termIndex, CalendarMode mode) {
    const std::int64_t second = calendar::termSecondOf(year, termIndex, mode);
    return {calendar::exactMomentOfCivilSecond(second), calendar::dayCountOfCivilSecond(second)};
}

// One step of the rule at a 芒种 or 大雪 label: the label's first block
// starts at `first`; its last block is the next one when the first one's
// offset reaches the threshold.
std::int64_t lastBlockFrom(std::int64_t first, const Term& term) {
    return term.day - first >= ZhiRunLeapThreshold ? first + BlockDays : first;
}

// The last block of the 芒种 (or 大雪) label of `term`, `before` being the
// 大雪 (or 芒种) label before it; see zhirun.h for why this is the chain's.
std::int64_t lastBlockOf(const Term& before, const Term& term, std::int64_t grid) {
    // The one block whose offset lies in [threshold − 15, threshold).
    const auto settled = [grid](const Term& t) {
        const std::int64_t latest = t.day - ZhiRunLeapThreshold + BlockDays;
        return latest - floorMod(latest - grid, BlockDays);
    };
    if (term.day - before.day >= HalfYearBlocks * BlockDays) return settled(term);
    return lastBlockFrom(settled(before) + HalfYearBlocks * BlockDays, term);
}

// The labels of a year's blocks, from 冬至 (of the year before) to 大雪.
constexpr std::array<int, 24> LabelOrder = {22, 23, 24, 1, 2,  3,  4,  5,  6,  7,  8,  9,
                                            10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

std::unique_ptr<ZhiRunYear> makeYear(int year, CalendarMode mode) {
    const Term previousMangZhong = termOf(year - 1, MangZhong, mode);
    const Term previousDaXue = termOf(year - 1, DaXue, mode);
    const std::int64_t grid = futouOf(previousDaXue.day);

    auto table = std::make_unique<ZhiRunYear>();
    std::int64_t futou = lastBlockOf(previousMangZhong, previousDaXue, grid) + BlockDays;
    for (int label : LabelOrder) {
        const Term term = termOf(label == DongZhi ? year - 1 : year, label, mode);
        const int offset = static_cast<int>(term.day - futou);
        table->blocks[table->count++] = {futou, dateOf(futou), label, term.moment, offset, false};
        if ((label == MangZhong || label == DaXue) && lastBlockFrom(futou, term) != futou) {
            futou += BlockDays;
            table->blocks[table->count++] = {futou, dateOf(futou), label, term.moment, offset - BlockDays, true};
        }
        futou += BlockDays;
    }
    return table;
}

const ZhiRunYear& zhiRunYear(int year, CalendarMode mode) {
    static calendar::YearCache<ZhiRunYear> astronomical(ZhiRunYears.first, ZhiRunYears.last);
    static calendar::YearCache<ZhiRunYear> formula(ZhiRunYears.first, ZhiRunYears.last);
    const int y = std::clamp(year, ZhiRunYears.first, ZhiRunYears.last);
    const auto make = [mode](int yearToMake) { return makeYear(yearToMake, mode); };
    return (mode == CalendarMode::Formula ? formula : astronomical).get(y, make);
}

}  // namespace

std::span<const ZhiRunBlock> zhiRunBlocksOfYear(int year, CalendarMode mode) {
    const ZhiRunYear& table = zhiRunYear(year, mode);
    return {table.blocks.data(), table.count};
}

const ZhiRunBlock& zhiRunBlockOfDay(std::int64_t day, CalendarMode mode, int nearYear) {
    int year = nearYear != 0 ? nearYear : dateOf(day).year;
    year = std::clamp(year, ZhiRunYears.first, ZhiRunYears.last);
    const ZhiRunYear* table = &zhiRunYear(year, mode);
    // A day of late December may already be in the next year's blocks, one
    // of early January still in the last year's.
    while (day < table->first() && year > ZhiRunYears.first) table = &zhiRunYear(--year, mode);
    while (day >= table->end() && year < ZhiRunYears.last) table = &zhiRunYear(++year, mode);
    if (day < table->first()) return table->blocks[0];
    std::size_t i = static_cast<std::size_t>((day - table->first()) / BlockDays);
    return table->blocks[std::min(i, table->count - 1)];
}

std::int64_t zhiRunDayOf(const calendar::CivilMoment& moment, int dayPillar) {
    // Any one 符头 fixes them all; the one of the first accepted day serves.
    static const std::int64_t grid = futouOf(dayCountOf(calendar::CivilMoment{calendar::SupportedYears.first, 1, 1}));
    const std::int64_t civilDay = dayCountOf(moment);
    // The pillar is that of the civil date or, late in the evening, of the
    // day after: the one of the two whose place in its block the pillar
    // gives. (A date that has no pillar gets one of them; it is never charted.)
    const int place = (dayPillar - 1) % BlockDays;
    return floorMod(civilDay - place - grid, BlockDays) == 0 ? civilDay : civilDay + 1;
}

}  // namespace chart
