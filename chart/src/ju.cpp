#include "chart/ju.h"

#include <array>

#include "calendar/civil.h"
#include "calendar/civil_second.h"
#include "calendar/lunar.h"
#include "calendar/moment_facts.h"
#include "calendar/pillars.h"
#include "calendar/terms.h"
#include "chart/methods.h"
#include "chart/zhirun.h"
#include "ganzhi/ganzhi.h"

namespace chart {
namespace {

using calendar::CalendarMode;
using calendar::CivilMoment;
using calendar::ExactMoment;

// Signed ju by yuan (上 中 下) and term index 1..24 (立春 … 大寒).
constexpr std::array<std::array<int, 24>, 3> JuTable = {{
    //  立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑
    //  立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒
    {{8, 9, 1, 3, 4, 5, 4, 5, 6, -9, -8, -7,
      -2, -1, -9, -7, -6, -5, -6, -5, -4, 1, 2, 3}},  // 上元
    {{5, 6, 7, 9, 1, 2, 1, 2, 3, -3, -2, -1,
      -5, -4, -3, -1, -9, -8, -9, -8, -7, 7, 8, 9}},  // 中元
    {{2, 3, 4, 6, 7, 8, 7, 8, 9, -6, -5, -4,
      -8, -7, -6, -4, -3, -2, -3, -2, -1, 4, 5, 6}},  // 下元
}};

// 天乙: eight periods of 45 days from 冬至, three terms each, and the ju of
// every (yuan, term) of the period.
struct TianYiPeriod {
    std::array<int, 3> terms;                     // term indices T1, T2, T3
    std::array<std::array<int, 3>, 3> ju;         // [yuan][term]
};
constexpr std::array<TianYiPeriod, 8> TianYiPeriods = {{
    {{22, 23, 24}, {{{1, 2, 3}, {7, 8, 9}, {4, 5, 6}}}},            // 冬至 小寒 大寒
    {{1, 2, 3}, {{{8, 9, 1}, {5, 6, 7}, {2, 3, 4}}}},               // 立春 雨水 惊蛰
    {{4, 5, 6}, {{{3, 4, 5}, {9, 1, 2}, {6, 7, 8}}}},               // 春分 清明 谷雨
    {{7, 8, 9}, {{{4, 5, 6}, {1, 2, 3}, {7, 8, 9}}}},               // 立夏 小满 芒种
    {{10, 11, 12}, {{{-9, -8, -7}, {-3, -2, -1}, {-6, -5, -4}}}},   // 夏至 小暑 大暑
    {{13, 14, 15}, {{{-2, -1, -9}, {-5, -4, -3}, {-8, -7, -6}}}},   // 立秋 处暑 白露
    {{16, 17, 18}, {{{-7, -6, -5}, {-1, -9, -8}, {-4, -3, -2}}}},   // 秋分 寒露 霜降
    {{19, 20, 21}, {{{-6, -5, -4}, {-9, -8, -7}, {-3, -2, -1}}}},   // 立冬 小雪 大雪
}};

constexpr int Winter = 22;  // term index of 冬至

int termIndexInRange(int k) { return (k >= 1 && k <= 24) ? k : 24; }

// ---- 天乙 ------------------------------------------------------------------

struct TianYiChoice {
    int period;     // 1..8
    int term;       // 0..2: T1, T2, T3
    int yuan;       // 0..2: 上 中 下
};

struct Limit {
    int upTo;
    int term;
    int yuan;
};

// The ordinary split of a 45-day period: five days per (term, yuan), in the
// order (T1 上) (T1 中) (T1 下) (T2 上) … (T3 下).
TianYiChoice ordinarySplit(int period, int a) {
    static constexpr std::array<Limit, 9> limits = {{
        {5, 0, 0}, {10, 0, 1}, {15, 0, 2}, {20, 1, 0}, {25, 1, 1},
        {30, 1, 2}, {35, 2, 0}, {40, 2, 1}, {45, 2, 2},
    }};
    for (const Limit& l : limits) {
        if (a <= l.upTo) return {period, l.term, l.yuan};
    }
    return {period, 2, 2};
}

// Periods 1 and 5 split by the whole-day lengths of their three terms.
struct LengthGroup {
    int l1, l2, l3;  // required lengths, 0 = not tested
    std::array<Limit, 6> limits;
    int limitCount;
};
constexpr std::array<LengthGroup, 10> LengthGroups = {{
    {15, 14, 0, {{{5, 0, 0}, {10, 0, 1}, {15, 0, 2}, {20, 1, 0}, {25, 1, 1}, {29, 1, 2}}}, 6},
    {14, 15, 0, {{{5, 0, 0}, {10, 0, 1}, {14, 0, 2}, {19, 1, 0}, {24, 1, 1}, {29, 1, 2}}}, 6},
    {0, 14, 15, {{{19, 1, 0}, {24, 1, 1}, {29, 1, 2}, {34, 2, 0}, {39, 2, 1}, {44, 2, 2}}}, 6},
    {0, 15, 14, {{{20, 1, 0}, {25, 1, 1}, {30, 1, 2}, {34, 2, 0}, {39, 2, 1}, {44, 2, 2}}}, 6},
    {15, 0, 0, {{{5, 0, 0}, {10, 0, 1}, {15, 0, 2}}}, 3},
    {0, 15, 0, {{{20, 1, 0}, {25, 1, 1}, {30, 1, 2}}}, 3},
    {0, 0, 15, {{{35, 2, 0}, {40, 2, 1}, {45, 2, 2}}}, 3},
    {14, 0, 0, {{{5, 0, 0}, {10, 0, 1}, {14, 0, 2}}}, 3},
    {0, 14, 0, {{{19, 1, 0}, {24, 1, 1}, {29, 1, 2}}}, 3},
    {0, 0, 14, {{{34, 2, 0}, {39, 2, 1}, {44, 2, 2}}}, 3},
}};

// The moment of a term in the mode's calendar: in formula mode the
// formula's moment to the minute (seconds dropped), in astronomical mode to
// the second.
ExactMoment termAt(int year, int termIndex, CalendarMode mode) {
    if (mode == CalendarMode::Astronomical) return calendar::exactTermMoment(year, termIndex, mode);
    const CivilMoment m = calendar::termMoment(year, termIndex);
    return {m.year, m.month, m.day, m.hour, m.minute, 0};
}

int termLengthInDays(const ExactMoment& a, const ExactMoment& b, CalendarMode mode) {
    if (mode == CalendarMode::Astronomical) return calendar::wholeDaysBetween(a, b);
    return calendar::wholeDayTermLength(a.minuteOf(), b.minuteOf());
}

// Whole-day lengths of the three terms of period 1 (冬至 小寒 大寒) or 5
// (夏至 小暑 大暑): each from its moment to the next term's.
std::array<int, 3> termLengths(int period, int tianYiYear, CalendarMode mode) {
    std::array<ExactMoment, 4> bounds;
    if (period == 1) {
        bounds = {termAt(tianYiYear - 1, Winter, mode), termAt(tianYiYear, 23, mode), termAt(tianYiYear, 24, mode),
                  termAt(tianYiYear, 1, mode)};
    } else {
        bounds = {termAt(tianYiYear, 10, mode), termAt(tianYiYear, 11, mode), termAt(tianYiYear, 12, mode),
                  termAt(tianYiYear, 13, mode)};
    }
    return {termLengthInDays(bounds[0], bounds[1], mode), termLengthInDays(bounds[1], bounds[2], mode),
            termLengthInDays(bounds[2], bounds[3], mode)};
}

TianYiChoice splitByTermLengths(int period, int a, int tianYiYear, CalendarMode mode) {
    const std::array<int, 3> L = termLengths(period, tianYiYear, mode);
    for (const LengthGroup& g : LengthGroups) {
        if ((g.l1 && g.l1 != L[0]) || (g.l2 && g.l2 != L[1]) || (g.l3 && g.l3 != L[2])) continue;
        for (int i = 0; i < g.limitCount; ++i) {
            const Limit& l = g.limits[static_cast<std::size_t>(i)];
            if (a <= l.upTo) return {period, l.term, l.yuan};
        }
    }
    // A day no length group covers takes the ordinary split.
    return ordinarySplit(period, a);
}

int monthLength(int year, int month) { return calendar::monthLength(year, month, calendar::lunarCalendarKind); }

// Day count u from the 冬至 that opens the moment's 天乙 year, and that year.
struct TianYiCount {
    int u;
    int tianYiYear;
};

TianYiCount tianYiCount(int previousYear, int year, const CivilMoment& m, CalendarMode mode) {
    // On or after the day of this year's 冬至 the count starts again from it
    // and the moment belongs to the 天乙 year that follows.
    const ExactMoment thisWinter = termAt(year, Winter, mode);
    if (m.month == thisWinter.month && m.day >= thisWinter.day) {
        return {m.day - thisWinter.day + 1, year + 1};
    }
    if (m.month > thisWinter.month) {  // a 冬至 in November (far from any accepted year)
        int before = 0;
        for (int i = thisWinter.month; i < m.month; ++i) before += monthLength(year, i);
        return {before - thisWinter.day + 1 + m.day, year + 1};
    }
    const ExactMoment lastWinter = termAt(previousYear, Winter, mode);
    const int l = monthLength(previousYear, lastWinter.month) - (lastWinter.day - 1);
    int before = 0;
    for (int i = 1; i < m.month; ++i) before += monthLength(year, i);
    return {before + l + m.day, year};
}

TianYiChoice chooseTianYi(int previousYear, int year, const CivilMoment& m, CalendarMode mode) {
    const TianYiCount c = tianYiCount(previousYear, year, m, mode);
    const int u = c.u < 0 ? 0 : c.u;
    int period = u / 45 + 1;
    int a = u % 45;
    if (period > 8) return {8, 2, 2};  // the last days before the next 冬至: (大雪, 下元)
    if (period == 1 || period == 5) return splitByTermLengths(period, a, c.tianYiYear, mode);
    return ordinarySplit(period, a);
}

}  // namespace

int yuanOfDay(int dayGanZhi) {
    int r = ((dayGanZhi % 15) + 15) % 15;
    if (r == 0) r = 15;
    return (r - 1) / 5 + 1;
}

namespace {

// The ju of a term index 1..24 and a yuan 1..3, by the table 拆补 uses.
int juOfTermAndYuan(int termIndex, int yuan) {
    return JuTable[static_cast<std::size_t>(yuan - 1)][static_cast<std::size_t>(termIndex - 1)];
}

// 拆补's ju of a term index and a day.
int chaiBuJuNumber(int termIndex, ganzhi::GanZhi day) { return juOfTermAndYuan(termIndex, yuanOfDay(day.cycleIndex())); }

int tianYiJuNumber(const TianYiChoice& c) {
    const TianYiPeriod& p = TianYiPeriods[static_cast<std::size_t>(c.period - 1)];
    return p.ju[static_cast<std::size_t>(c.yuan)][static_cast<std::size_t>(c.term)];
}

int tianYiLabelOf(const TianYiChoice& c) {
    return TianYiPeriods[static_cast<std::size_t>(c.period - 1)].terms[static_cast<std::size_t>(c.term)];
}

}  // namespace

JuFacts chaiBuJuOf(const calendar::MomentFacts& f) {
    const int k = termIndexInRange(f.term.current);
    const ganzhi::GanZhi day = ganzhi::GanZhi::ofCycleIndex(f.pillars.day);
    return {chaiBuJuNumber(k, day), k, yuanOfDay(day.cycleIndex()), {}};
}

JuFacts yinPanJuOf(const calendar::MomentFacts& f) {
    const int k = termIndexInRange(f.term.current);
    const bool yang = chaiBuJuNumber(k, ganzhi::GanZhi::ofCycleIndex(f.pillars.day)) > 0;
    const int yearBranch = ganzhi::GanZhi::ofCycleIndex(f.pillars.year).branch().index() + 1;
    const int hourBranch = ganzhi::GanZhi::ofCycleIndex(f.pillars.hour).branch().index() + 1;
    const int n = ganzhi::wrapIndex(yearBranch + f.lunarDate.month + f.lunarDate.day + hourBranch - 1, 9) + 1;
    return {yang ? n : -n, k, 0, {}};
}

JuFacts tianYiJuOf(const calendar::MomentFacts& f) {
    const TianYiChoice c = chooseTianYi(f.moment.year - 1, f.moment.year, f.moment, f.mode);
    return {tianYiJuNumber(c), tianYiLabelOf(c), c.yuan + 1, {}};
}

JuFacts zhiRunJuOf(const calendar::MomentFacts& f) {
    const std::int64_t day = zhiRunDayOf(f.local, f.pillars.day);
    const ZhiRunBlock& block = zhiRunBlockOfDay(day, f.mode, f.local.year);
    const int yuan = yuanOfDay(f.pillars.day);
    const ZhiRunBasis basis{
        .label = block.label,
        .futou = block.futouDate,
        .termMoment = block.termMoment,
        .offsetDays = block.offsetDays,
        .leap = block.leap,
    };
    return {juOfTermAndYuan(block.label, yuan), block.label, yuan, basis};
}

JuFacts maoShanJuOf(const calendar::MomentFacts& f) {
    const int k = termIndexInRange(f.term.current);
    const std::int64_t since = calendar::civilSecondOf(f.moment) - calendar::civilSecondOf(f.term.begins);
    constexpr std::int64_t yuanSeconds = std::int64_t{MaoShanYuanHours} * 3600;
    const int yuan = since < yuanSeconds ? 1 : since < 2 * yuanSeconds ? 2 : 3;
    return {juOfTermAndYuan(k, yuan), k, yuan, MaoShanBasis{k, f.term.begins, since}};
}

JuFacts juOf(ChartMethod method, const calendar::MomentFacts& facts) { return methodRow(method).ju(facts); }

}  // namespace chart
