#include "qmpan/links.h"

namespace qmpan {

Links builtInLinks() {
    return {QUrl(QStringLiteral(QMPAN_FORUM_URL)), QUrl(QStringLiteral(QMPAN_USER_GROUP_URL)),
            QUrl(QStringLiteral(QMPAN_TIANYI_GROUP_URL))};
}

}  // namespace qmpan
