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

// The tooltip of the lunar date (阴历时间信息): under 经典公式 past the end of
// its leap table, that the lunar months there are the new moons' own; empty
// otherwise.
QString lunarDateToolTip(const chart::Chart& chart);

}  // namespace qmpan
