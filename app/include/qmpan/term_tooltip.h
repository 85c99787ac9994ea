#pragma once
// The tooltip of the term label (节气名) on the chart page.

#include <QString>

#include "chart/chart.h"

namespace qmpan {

// When the term in force began and when the next term begins, to the
// minute; empty while the chart carries no term moments.
QString termToolTip(const chart::Chart& chart);

}  // namespace qmpan
