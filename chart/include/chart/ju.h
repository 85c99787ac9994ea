#pragma once
// The ju (局) of a moment by each set-up method, and the term label each
// method shows. A ju is signed: magnitude 1..9 selects the layout, positive
// is 阳遁, negative 阴遁; no rule ever gives 0. Every rule reads the calendar
// facts of the moment (calendar/moment_facts.h), made in the mode of the
// chart's request; the method table (methods.h) says which rule a method uses.

#include "calendar/moment_facts.h"
#include "chart/ju_basis.h"
#include "chart/method.h"

namespace chart {

// Yuan 1..3 (上 中 下) of a day by its sixty-cycle index: five-day blocks
// headed by 甲子, 己巳, 甲戌, 己卯 … run 上, 中, 下 in turn.
int yuanOfDay(int dayGanZhi);

// What a ju rule gives: the signed ju, the term index of the label the
// method shows, the yuan 1..3 (上 中 下; 0 for a method that has none), and
// for 置闰 and 茅山 what the ju rests on (ju_basis.h).
struct JuFacts {
    int ju = 1;
    int labelTerm = 1;
    int yuan = 0;
    JuBasis basis;
    friend bool operator==(const JuFacts&, const JuFacts&) = default;
};

// 拆补: the term in force and the yuan of the day pillar.
JuFacts chaiBuJuOf(const calendar::MomentFacts& facts);

// 阴盘: year branch + lunar month + lunar day + hour branch, reduced to 1..9,
// with the direction of the 拆补 method for the same moment; no yuan.
JuFacts yinPanJuOf(const calendar::MomentFacts& facts);

// 天乙: 45-day periods counted from 冬至; the term and the yuan come from the
// day count within the period.
JuFacts tianYiJuOf(const calendar::MomentFacts& facts);

// 置闰 (超神接气置闰): the label of the fifteen-day block that holds the
// day of the day pillar (zhirun.h) and the yuan of that day; the ju is the
// label's, from the table 拆补 uses.
JuFacts zhiRunJuOf(const calendar::MomentFacts& facts);

// 茅山: the term in force; 上元 the first 120 hours from its moment, 中元 the
// next 120, 下元 the rest of the term.
JuFacts maoShanJuOf(const calendar::MomentFacts& facts);

// Hours from a term's moment to the end of its 上元 and of its 中元.
inline constexpr int MaoShanYuanHours = 5 * 24;

// The rule of a method, by the method table.
JuFacts juOf(ChartMethod method, const calendar::MomentFacts& facts);

}  // namespace chart
