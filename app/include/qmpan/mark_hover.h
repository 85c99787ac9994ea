#pragma once
// What the chart page's info box says about a mark under the mouse: where
// the mark stands, and the box text of its note.

#include <QString>

#include "chart/mark_table.h"
#include "interpret/mark_notes.h"

namespace qmpan {

// Where a mark stands, as the box names it: "坎宫", "中五宫", "子位"; empty
// for a mark of the whole chart (the banner, the special title).
QString markPlaceName(const chart::MarkSite& site);

// The info box text of a mark: "【<place> <name>】", a line break, then the
// note; without a place, "【<name>】".
QString markBoxText(const QString& place, const interpret::MarkNote& note);

}  // namespace qmpan
