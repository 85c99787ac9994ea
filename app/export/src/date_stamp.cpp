#include "qmexport/date_stamp.h"

namespace qmexport {

QString dateStamp(QDate date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

}  // namespace qmexport
