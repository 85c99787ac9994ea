#pragma once
// The ways the export commands write files, and the folder their temporary
// files go to.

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
// any old file as it was. Only a regular file (or a link to one) is ever
// replaced: a folder, a pipe, a device or a socket under the name is refused
// and left alone. On failure *error (when given) holds the system's reason,
// in Chinese where there is a text for it (see systemErrorText).
bool saveFileAt(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Makes sure `folder` is fit to hold one user's temporary files: it is
// created (mode 0700) when missing, and must then be a folder itself (not a
// link to one), owned by the user running the program, that no one else may
// read, write or enter. An existing folder is never changed. False, with the
// reason in *error, when it is not fit. On Windows, where it lies in the
// user's own temporary folder, it is created and must be a folder, not a link.
bool preparePrivateFolder(const QString& folder, QString* error = nullptr);

// The user's own folder for the copy command's files, prepared as above:
// "qmpan" in the user's runtime folder (QStandardPaths::RuntimeLocation),
// else "qmpan-<user id>" in the system's temporary folder; on Windows "qmpan"
// in the user's temporary folder (%TEMP%). Two users never share it. Empty,
// with the reason in *error, when it cannot be used.
QString userTemporaryFolder(QString* error = nullptr);

}  // namespace qmexport
