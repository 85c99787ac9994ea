#include "qmexport/picture_commands.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>

#include "chart/chart.h"
#include "printing/chart_text.h"
#include "qmexport/date_stamp.h"
#include "qmexport/export_texts.h"
#include "qmexport/file_writes.h"
#include "qmexport/jpeg_encoder.h"
#include "qmexport/picture_capture.h"
#include "qmexport/picture_name.h"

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

// A folder the user may put a file in. On Windows a folder's permissions are
// not what QFileInfo::isWritable() reads (the read-only mark, which folders
// do not heed), so a file is made there and removed again.
bool isWritableFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    if (!info.isDir()) return false;
#ifdef Q_OS_WIN
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("qmpan-XXXXXX.tmp")));
    return probe.open();
#else
    return info.isWritable();
#endif
}

// The format a chosen file is written in, by its suffix.
const char* formatOfPath(const QString& path) {
    return path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
}

}  // namespace

PictureCommands::PictureCommands(PictureCommandOptions options, VantrelBinding binding)
    : options_(std::move(options)), binding_(std::move(binding)) {}

QDate PictureCommands::today() const { return options_.today ? options_.today() : QDate::currentDate(); }

void PictureCommands::show(QWidget* parent, MessageKind kind, const QString& text) const {
    if (options_.showMessage) {
        options_.showMessage(parent, kind, text);
    } else {
        showMessageBox(parent, kind, text);
    }
}

QString PictureCommands::temporaryFolder(QString* error) const {
    if (options_.temporaryFolder.isEmpty()) return userTemporaryFolder(error);
    return preparePrivateFolder(options_.temporaryFolder, error) ? options_.temporaryFolder : QString();
}

namespace {

// The two files of the copy command in the temporary folder.
QString bmpPathIn(const QString& folder, QDate day) { return QDir(folder).filePath(dateStamp(day)); }
QString jpegPathIn(const QString& folder, QDate day) {
    return QDir(folder).filePath(QStringLiteral("tmp") + dateStamp(day) + QStringLiteral(".jpg"));
}

}  // namespace

QString PictureCommands::copyBmpPath(QDate day) const {
    const QString folder = temporaryFolder(nullptr);
    return folder.isEmpty() ? QString() : bmpPathIn(folder, day);
}

bool PictureCommands::writeAndCopy(QWidget* tabControl, vantrel::CopyImageToClipboardFn copyToClipboard,
                                   QString* reason) {
    const QImage picture = capturePicture(tabControl);
    if (picture.isNull()) return false;
    const QString folder = temporaryFolder(reason);
    if (folder.isEmpty()) return false;
    const QDate day = today();
    // Each file is written anew and renamed into place, so when a step fails
    // nothing of an earlier copy is handed on.
    const QByteArray bmp = bmpBytes(picture);
    if (bmp.isEmpty() || !replaceFileAt(bmpPathIn(folder, day), bmp, reason)) return false;
    const QByteArray jpeg = encodeJpeg(picture, kJpegQuality, reason);
    const QString jpegPath = jpegPathIn(folder, day);
    if (jpeg.isEmpty() || !replaceFileAt(jpegPath, jpeg, reason)) return false;
    return copyToClipboard(jpegPath.toUtf8().constData()) != 0;
}

bool PictureCommands::copyPicture(QWidget* tabControl, QWidget* messageParent) {
    const auto copyToClipboard = binding_.copyImageToClipboard();
    if (copyToClipboard.function == nullptr) {
        show(messageParent, MessageKind::Warning, copyToClipboard.error);
        return false;
    }
    QString reason;
    if (!writeAndCopy(tabControl, copyToClipboard.function, &reason)) {
        show(messageParent, MessageKind::Warning, texts::copyFailed(reason));
        return false;
    }
    return true;
}

QString PictureCommands::lastSaveFolder() const { return lastSaveFolder_; }

void PictureCommands::setLastSaveFolder(const QString& folder) { lastSaveFolder_ = folder; }

QString PictureCommands::saveDialogFolder() const {
    if (isWritableFolder(lastSaveFolder_)) return lastSaveFolder_;
    if (isWritableFolder(options_.dialogFolder)) return options_.dialogFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (isWritableFolder(pictures)) return pictures;
    return QDir::homePath();
}

QString PictureCommands::savePicture(QWidget* tabControl, QWidget* owner, const QString& suggestedBaseName) {
    const auto fileDialog = binding_.fileDialog();
    if (fileDialog.function == nullptr) {
        show(owner, MessageKind::Warning, fileDialog.error);
        return {};
    }
    // Captured before the dialog opens, so the dialog is not in the picture.
    const QImage picture = capturePicture(tabControl);
    if (picture.isNull()) {
        show(owner, MessageKind::Warning, texts::kCaptureFailed.toString());
        return {};
    }

    const std::uintptr_t ownerId = owner != nullptr ? static_cast<std::uintptr_t>(owner->window()->winId()) : 0;
    const QString folder = saveDialogFolder();
    const QString baseName = safeFileName(suggestedBaseName);
    const QString initial =
        baseName.isEmpty() ? folder : QDir(folder).filePath(baseName + texts::kDefaultPictureSuffix.toString());
    const char* chosen = fileDialog.function(ownerId, texts::kPictureFilter, 1, initial.toUtf8().constData());
    const QString path = chosen != nullptr ? QString::fromUtf8(chosen) : QString();  // our own copy
    if (path.isEmpty()) return {};                                                   // cancelled

    const QByteArray bytes = pictureBytes(picture, formatOfPath(path));
    if (bytes.isEmpty()) {
        show(owner, MessageKind::Warning, texts::kCaptureFailed.toString());
        return {};
    }
    QString reason;
    if (!saveFileAt(path, bytes, &reason)) {
        show(owner, MessageKind::Warning, texts::saveFailed(path, reason));
        return {};
    }
    lastSaveFolder_ = QFileInfo(path).absolutePath();
    show(owner, MessageKind::Information, texts::kSavedTo.toString() + path);
    return path;
}

bool PictureCommands::copyChartText(const chart::Chart& chart, QWidget* messageParent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        show(messageParent, MessageKind::Warning, texts::kCopyFailed.toString());
        return false;
    }
    const QString text = QString::fromStdString(printing::chartToText(chart));
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->text(QClipboard::Clipboard) != text) {
        show(messageParent, MessageKind::Warning, texts::kCopyFailed.toString());
        return false;
    }
    return true;
}

}  // namespace qmexport
