#pragma once
// Messages that quote what the user typed or chose (a date, a title, a file
// name) can hold a run of characters with nowhere to break a line, such as
// 300 pasted digits; a label would let such a run run past its edge.

#include <QString>

namespace qmpan {

// `text` with a break opportunity (a zero-width space) put into every run
// of more than `longest` characters that has none, so that a word-wrapped
// label can wrap it. Runs with break opportunities are left as they are.
QString wrappable(const QString& text, int longest = 20);

}  // namespace qmpan
