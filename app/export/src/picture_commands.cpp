#include "qmexport/picture_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include "qmexport/date_stamp.h"
#include "qmexport/export_texts.h"
#include "qmexport/file_writes.h"
#include "qmexport/jpeg_encoder.h"
#include "qmexport/picture_capture.h"

namespace qmexport {
namespace {

constexpr int kJpegQuality = 75;

void showMessageBox(QWidget* parent, MessageKind kind, const QString& text) {
  if (kind == MessageKind::Information) {
    QMessageBox::information(parent, QStringLiteral("提示"), text);
  } else {
    QMessageBox::warning(parent, QStringLiteral("错误"), text);
  }
}

}  // namespace

PictureCommands::PictureCommands(PictureCommandOptions options, VantrelBinding binding)
    : options_(std::move(options)), binding_(std::move(binding)) {}

QDate PictureCommands::today() const {
  return options_.today ? options_.today() : QDate::currentDate();
}

void PictureCommands::show(QWidget* parent, MessageKind kind, const QString& text) const {
  if (options_.showMessage) {
    options_.showMessage(parent, kind, text);
  } else {
    showMessageBox(parent, kind, text);
  }
}

QString PictureCommands::copyBmpPath(QDate day) const {
  const QString folder = options_.temporaryFolder.isEmpty() ? QDir::tempPath() : options_.temporaryFolder;
  return QDir(folder).filePath(dateStamp(day));
}

QString PictureCommands::copyJpegPath(QDate day) const {
  const QString folder = options_.temporaryFolder.isEmpty() ? QDir::tempPath() : options_.temporaryFolder;
  return QDir(folder).filePath(QStringLiteral("tmp") + dateStamp(day) + QStringLiteral(".jpg"));
}

bool PictureCommands::writeAndCopy(QWidget* tabControl,
                                   vantrel::CopyImageToClipboardFn copyToClipboard) {
  const QImage picture = capturePicture(tabControl);
  if (picture.isNull()) return false;
  const QDate day = today();
  // Each file is written anew and renamed into place, so when a step fails
  // nothing of an earlier copy is handed on.
  const QByteArray bmp = bmpBytes(picture);
  if (bmp.isEmpty() || !replaceFileAt(copyBmpPath(day), bmp)) return false;
  const QByteArray jpeg = encodeJpeg(picture, kJpegQuality);
  const QString jpegPath = copyJpegPath(day);
  if (jpeg.isEmpty() || !replaceFileAt(jpegPath, jpeg)) return false;
  return copyToClipboard(jpegPath.toUtf8().constData()) != 0;
}

void PictureCommands::copyPicture(QWidget* tabControl, QWidget* messageParent) {
  const auto copyToClipboard = binding_.copyImageToClipboard();
  if (copyToClipboard.function == nullptr) {
    show(messageParent, MessageKind::Warning, copyToClipboard.error);
    return;
  }
  if (writeAndCopy(tabControl, copyToClipboard.function)) {
    show(messageParent, MessageKind::Information, texts::kCopySucceeded.toString());
  } else {
    show(messageParent, MessageKind::Warning, texts::kCopyFailed.toString());
  }
}

void PictureCommands::savePicture(QWidget* tabControl, QWidget* owner) {
  const auto fileDialog = binding_.fileDialog();
  if (fileDialog.function == nullptr) {
    show(owner, MessageKind::Warning, fileDialog.error);
    return;
  }
  // Captured before the dialog opens, so the dialog is not in the picture.
  const QByteArray bmp = bmpBytes(capturePicture(tabControl));
  if (bmp.isEmpty()) {
    show(owner, MessageKind::Warning, texts::kCaptureFailed.toString());
    return;
  }

  const std::uintptr_t ownerId = owner != nullptr ? static_cast<std::uintptr_t>(owner->window()->winId()) : 0;
  const QString folder = options_.dialogFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : options_.dialogFolder;
  const char* chosen = fileDialog.function(ownerId, texts::kPictureFilter, 1, folder.toUtf8().constData());
  const QString path = chosen != nullptr ? QString::fromUtf8(chosen) : QString();  // our own copy
  if (path.isEmpty()) return;  // cancelled

  QString reason;
  if (!saveFileAt(path, bmp, &reason)) {
    show(owner, MessageKind::Warning, texts::saveFailed(path, reason));
    return;
  }
  show(owner, MessageKind::Information, texts::kSavedTo.toString() + path);
}

}  // namespace qmexport
