#pragma once
// The two ways the picture commands write files.

#include <QByteArray>
#include <QString>

namespace qmexport {

// Writes the bytes to a new file beside the path and renames it into place.
// Whatever stood under the name before (a file, a symbolic link) is replaced
// as a directory entry: a link is never followed, and a reader sees either the
// old or the new complete file. A folder under the name makes it fail. On
// failure *error (when given) says why and no file under the name is touched.
bool replaceFileAt(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes the file the user picked: through a temporary file that is renamed
// over the target only when complete (QSaveFile), so a failed write leaves
// any old file as it was.
bool saveFileAt(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace qmexport
