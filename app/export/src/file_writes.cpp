#include "qmexport/file_writes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace qmexport {
namespace {

std::filesystem::path toFilesystemPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool fail(QString* error, const QString& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool replaceFileAt(const QString& path, const QByteArray& bytes, QString* error) {
  const QFileInfo target(path);
  QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
  if (!file.open()) return fail(error, file.errorString());
  if (file.write(bytes) != bytes.size() || !file.flush()) return fail(error, file.errorString());
  file.close();

  std::error_code failure;
  std::filesystem::rename(toFilesystemPath(file.fileName()),
                          toFilesystemPath(target.absoluteFilePath()), failure);
  if (failure) return fail(error, QString::fromStdString(failure.message()));
  file.setAutoRemove(false);  // it now lives under the target's name
  return true;
}

bool saveFileAt(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return fail(error, file.errorString());
  }
  if (!file.commit()) return fail(error, file.errorString());
  return true;
}

}  // namespace qmexport
