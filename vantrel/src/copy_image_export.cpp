// The clipboard function. The picture goes on the clipboard three ways at
// once, so that whatever the pasting program understands it finds: the image
// data itself, a small HTML page showing the image file, and the file's URL.

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QThread>
#include <QUrl>

#include <memory>

#include "clipboard_page.h"
#include "jpeg_file.h"
#include "vantrel/vantrel.h"

namespace vantrel {
namespace {

// The clipboard belongs to the GUI thread of a running QGuiApplication.
bool onGuiThread() {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool copyImageFile(const char* utf8Path) {
    if (utf8Path == nullptr || *utf8Path == '\0' || !onGuiThread()) return false;
    const QString path = QFileInfo(QString::fromUtf8(utf8Path)).absoluteFilePath();
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) image = readJpegFile(path);  // a Qt without its JPEG plugin
    if (image.isNull()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;

    const QUrl address = QUrl::fromLocalFile(path);
    const QString htmlAddress = address.toString(QUrl::FullyEncoded).toHtmlEscaped();
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    data->setHtml(QString::fromStdString(clipboardPage(htmlAddress.toStdString())));
    data->setUrls({address});
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);

    const QMimeData* now = clipboard->mimeData(QClipboard::Clipboard);
    return now != nullptr && now->hasImage();
}

}  // namespace
}  // namespace vantrel

extern "C" VANTREL_API std::int32_t VANTREL_CALL 复制图像到剪辑板(const char* utf8Path) {
    try {
        return vantrel::copyImageFile(utf8Path) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
