#pragma once

#include <QByteArray>
#include <QImage>

class QWidget;

namespace qmexport {

// The widget as it is drawn now, at its current size (in device pixels),
// without alpha. Null for a missing or empty widget.
QImage capturePicture(QWidget* widget);

// The picture as the bytes of a BMP file; empty if it cannot be written.
QByteArray bmpBytes(const QImage& picture);

}  // namespace qmexport
