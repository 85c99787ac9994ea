#pragma once
// The web pages the program points its users to.

#include <QUrl>

namespace qmpan {

QUrl forumUrl();           // 交流论坛
QUrl userGroupUrl();       // the program users' chat group
QUrl tianYiGroupUrl();     // the 天乙 users' chat group

}  // namespace qmpan
