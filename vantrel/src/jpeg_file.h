#pragma once
// JPEG files read with libjpeg, for a Qt that reads none itself: the Windows
// build of Qt comes without its JPEG plugin, and the picture the program puts
// on the clipboard is a JPEG file.

#include <QImage>
#include <QString>

namespace vantrel {

// The picture in the JPEG file at `path`; a null image when the file cannot
// be read or is no JPEG.
QImage readJpegFile(const QString& path);

}  // namespace vantrel
