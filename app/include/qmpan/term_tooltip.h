#pragma once
// The tooltips of the term label (节气名) and the lunar date on the chart page.

#include <QString>

#include "chart/chart.h"

namespace qmpan {

// When the term in force began and when the next term begins, to the
// minute (seconds dropped), e.g. "交节：立春 2024年2月4日16时27分" and
// "下一节：雨水 2024年2月19日12时13分" on two lines; empty for a chart not
// yet computed.
QString termToolTip(const chart::Chart& chart);

// What the ju of a 置闰 or 茅山 chart rests on, a few lines: for 置闰 the
// block's 符头, its term and that term's moment, the days between and
// whether the block is 超神, 正授, 接气 or a 闰; for 茅山 the term's moment
// and the hours since. Empty for the other methods. The term label and the
// ju line show it below the terms (termToolTip).
QString juBasisToolTip(const chart::Chart& chart);

// The tooltip of the lunar date (阴历时间信息): under 经典公式 past the end of
// its leap table, that the lunar months there are the new moons' own; empty
// otherwise.
QString lunarDateToolTip(const chart::Chart& chart);

}  // namespace qmpan
