#pragma once

#include <QDate>
#include <QString>

namespace qmexport {

// The date as the picture files are named: "2024年3月5日", plain decimals.
QString dateStamp(QDate date);

}  // namespace qmexport
