#pragma once
// The web pages the program points its users to.

#include <QUrl>

namespace qmpan {

struct Links {
    QUrl forum;        // 交流论坛
    QUrl userGroup;    // the program users' chat group
    QUrl tianYiGroup;  // the 天乙 users' chat group
};

// The addresses set when the program was built. An empty address means this
// build has none: its controls are disabled.
Links builtInLinks();

}  // namespace qmpan
