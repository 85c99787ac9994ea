#pragma once
// What the chart page's info box says about a mark under the mouse: the text
// a palace shows for each kind of mark, and the box text of a mark's note.

#include <QString>
#include <string>

#include "chart/chart.h"
#include "interpret/mark_notes.h"

namespace qmpan {

// The text of one of a palace's marks as interpret::markNoteOf reads it: the
// tag, growth stage, seasonal state, hidden stem or spirit-row name the cell
// holds; the trigram for the punishment box; empty for the void and horse
// marks, whose text is not read.
std::string palaceMarkText(const chart::PalaceCell& cell, interpret::MarkKind kind);

// The info box text of a mark: "【<place> <name>】", a line break, then the
// note. `place` is where the mark stands ("坎宫", "子位", "中五宫"), or
// empty for a mark of the whole chart (the banner, the special title).
QString markBoxText(const QString& place, const interpret::MarkNote& note);

}  // namespace qmpan
