#include "qmpan/term_tooltip.h"

namespace qmpan {

// The one place the tooltip text is built. The chart header does not yet
// carry the moments of the term in force and of the next term; once it does,
// this writes both, e.g. "雨水 2024年2月19日12时13分\n惊蛰 2024年3月5日10时23分".
QString termToolTip(const chart::Chart& /*chart*/) { return {}; }

}  // namespace qmpan
