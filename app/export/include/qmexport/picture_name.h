#pragma once
// The file name the save dialog suggests for a chart's picture.

#include <QString>

namespace chart {
struct Chart;
}

namespace qmexport {

// "奇门_<method>_<YYYY-MM-DD>_<HHMM>" of the chart's moment, e.g.
// "奇门_拆补_2024-03-05_0507"; no suffix.
QString suggestedPictureName(const chart::Chart& chart);

// The name with whatever a file name may not hold on common systems (path
// separators, \ : * ? " < > |, control characters) replaced by '_', and
// leading and trailing blanks and dots dropped.
QString safeFileName(const QString& name);

}  // namespace qmexport
