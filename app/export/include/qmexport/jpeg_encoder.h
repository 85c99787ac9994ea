#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qmexport {

// A baseline JPEG of the picture at the given quality (1..100), encoded with
// libjpeg. Empty, with the reason in *error when given, if it cannot be
// encoded (null picture, a side beyond JPEG's 65500 limit, out of memory).
QByteArray encodeJpeg(const QImage& picture, int quality, QString* error = nullptr);

}  // namespace qmexport
