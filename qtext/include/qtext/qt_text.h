#pragma once
// The engine's texts are UTF-8 std::strings and string_views; the Qt side
// turns them into QStrings here and nowhere else.

#include <QString>
#include <string_view>

namespace qmpan {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace qmpan
