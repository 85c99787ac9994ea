#pragma once
// The reason a file operation failed, as the program shows it.

#include <QString>

namespace qmexport {

// The system's reason for the error number `code` (an errno value): the
// program's Chinese text for the common ones, followed by the system's own
// text in brackets when there is one, e.g. "磁盘已满（No space left on
// device）". An error number without a Chinese text gives the system's text
// alone; with neither, `fallback`.
QString systemErrorText(int code, const QString& fallback = {});

// The same for a Windows error code (GetLastError()), which is what Qt's
// file functions leave behind on Windows instead of errno: the same Chinese
// texts, e.g. "磁盘已满（磁盘空间不足。）" with the system's own words. Zero,
// and any code outside Windows, gives `fallback`.
QString windowsErrorText(unsigned long code, const QString& fallback = {});

}  // namespace qmexport
