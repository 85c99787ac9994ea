#include "jpeg_file.h"

#include <QByteArray>
#include <QFile>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>

#include <jpeglib.h>

namespace vantrel {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the step that failed instead.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveDecoder(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

void ignoreWarning(j_common_ptr) {}

struct Decoding {
    jpeg_decompress_struct info;
    ErrorTrap trap;
};

// Each step runs in a frame that holds nothing to destroy, so leaving it
// through longjmp skips no destructor.
bool startDecoding(Decoding* d, const QByteArray* bytes) {
    d->info.err = jpeg_std_error(&d->trap.manager);
    d->trap.manager.error_exit = leaveDecoder;
    d->trap.manager.output_message = ignoreWarning;
    if (setjmp(d->trap.jump) != 0) return false;
    jpeg_create_decompress(&d->info);
    jpeg_mem_src(&d->info, reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&d->info, TRUE);
    d->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->info);
    return true;
}

bool readRows(Decoding* d, uchar* bits, qsizetype bytesPerLine) {
    if (setjmp(d->trap.jump) != 0) return false;
    while (d->info.output_scanline < d->info.output_height) {
        JSAMPROW row = bits + bytesPerLine * static_cast<qsizetype>(d->info.output_scanline);
        jpeg_read_scanlines(&d->info, &row, 1);
    }
    jpeg_finish_decompress(&d->info);
    return true;
}

}  // namespace

QImage readJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return {};

    auto decoding = std::make_unique<Decoding>();  // zeroed: destroying it is safe whatever happens
    QImage image;
    if (startDecoding(decoding.get(), &bytes) && decoding->info.output_components == 3) {
        image = QImage(static_cast<int>(decoding->info.output_width), static_cast<int>(decoding->info.output_height),
                       QImage::Format_RGB888);
        if (image.isNull() || !readRows(decoding.get(), image.bits(), image.bytesPerLine())) image = QImage();
    }
    jpeg_destroy_decompress(&decoding->info);
    return image;
}

}  // namespace vantrel
