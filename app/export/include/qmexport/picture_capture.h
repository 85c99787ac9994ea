#pragma once

#include <QByteArray>
#include <QImage>

class QWidget;

namespace qmexport {

// The widget as it is drawn now, at its current size (in device pixels),
// without alpha. Null for a missing or empty widget.
QImage capturePicture(QWidget* widget);

// The picture as the bytes of a file in a format Qt writes ("PNG", "BMP");
// empty if it cannot be written.
QByteArray pictureBytes(const QImage& picture, const char* format);

// The picture as the bytes of a BMP file; empty if it cannot be written.
QByteArray bmpBytes(const QImage& picture);

}  // namespace qmexport
