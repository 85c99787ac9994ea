#pragma once
// Text for the terminal that started the program, on Windows. qmpan is a
// program of the GUI subsystem there: it has no console of its own, and
// standard output and error lead nowhere unless the caller redirected them.

#include <QString>

namespace qmpan {

// Writes `text` to standard output (or standard error) when the caller
// redirected it to a file or a pipe, as UTF-8, the same bytes as on Linux;
// else to the console of the terminal the program was started from, as
// UTF-16, so Chinese shows in any console code page. False when there is
// neither, as for a program started from the desktop.
bool writeToTerminal(const QString& text, bool error);

}  // namespace qmpan
