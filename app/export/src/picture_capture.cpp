#include "qmexport/picture_capture.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

namespace qmexport {

QImage capturePicture(QWidget* widget) {
    if (widget == nullptr || widget->width() <= 0 || widget->height() <= 0) return {};
    const QImage image = widget->grab().toImage();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray pictureBytes(const QImage& picture, const char* format) {
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format)) return {};
    return bytes;
}

QByteArray bmpBytes(const QImage& picture) { return pictureBytes(picture, "BMP"); }

}  // namespace qmexport
