#include "qmpan/links.h"

namespace qmpan {

QUrl forumUrl() { return QUrl(QStringLiteral(QMPAN_FORUM_URL)); }
QUrl userGroupUrl() { return QUrl(QStringLiteral(QMPAN_USER_GROUP_URL)); }
QUrl tianYiGroupUrl() { return QUrl(QStringLiteral(QMPAN_TIANYI_GROUP_URL)); }

}  // namespace qmpan
