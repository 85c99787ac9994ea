#include "qmexport/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

namespace qmexport {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the encoder instead.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveEncoder(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Collects the compressed bytes chunk by chunk into a QByteArray.
struct ByteSink {
    jpeg_destination_mgr manager;
    JOCTET chunk[16384];
    QByteArray* bytes;
};

bool appendBytes(QByteArray* bytes, const JOCTET* data, std::size_t size) noexcept {
    try {
        bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        return true;
    } catch (...) {
        return false;
    }
}

void startSink(j_compress_ptr info) {
    auto* sink = reinterpret_cast<ByteSink*>(info->dest);
    sink->manager.next_output_byte = sink->chunk;
    sink->manager.free_in_buffer = sizeof sink->chunk;
}

boolean flushFullChunk(j_compress_ptr info) {
    auto* sink = reinterpret_cast<ByteSink*>(info->dest);
    if (!appendBytes(sink->bytes, sink->chunk, sizeof sink->chunk)) ERREXIT(info, JERR_OUT_OF_MEMORY);
    startSink(info);
    return TRUE;
}

void flushLastChunk(j_compress_ptr info) {
    auto* sink = reinterpret_cast<ByteSink*>(info->dest);
    const std::size_t used = sizeof sink->chunk - sink->manager.free_in_buffer;
    if (!appendBytes(sink->bytes, sink->chunk, used)) ERREXIT(info, JERR_OUT_OF_MEMORY);
}

struct Encoding {
    jpeg_compress_struct info;
    ErrorTrap trap;
    ByteSink sink;
};

// Everything that lives in this frame is trivially destructible, so leaving
// it through longjmp skips no destructor.
bool runEncoder(Encoding* e, const QImage* rgb, int quality) {
    e->info.err = jpeg_std_error(&e->trap.manager);
    e->trap.manager.error_exit = leaveEncoder;
    if (setjmp(e->trap.jump) != 0) {
        jpeg_destroy_compress(&e->info);
        return false;
    }
    jpeg_create_compress(&e->info);
    e->sink.manager.init_destination = startSink;
    e->sink.manager.empty_output_buffer = flushFullChunk;
    e->sink.manager.term_destination = flushLastChunk;
    e->info.dest = &e->sink.manager;

    e->info.image_width = static_cast<JDIMENSION>(rgb->width());
    e->info.image_height = static_cast<JDIMENSION>(rgb->height());
    e->info.input_components = 3;
    e->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e->info);
    jpeg_set_quality(&e->info, quality, TRUE);
    jpeg_start_compress(&e->info, TRUE);
    while (e->info.next_scanline < e->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(e->info.next_scanline)));
        jpeg_write_scanlines(&e->info, &row, 1);
    }
    jpeg_finish_compress(&e->info);
    jpeg_destroy_compress(&e->info);
    return true;
}

}  // namespace

QByteArray encodeJpeg(const QImage& picture, int quality, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error != nullptr) *error = reason;
        return QByteArray();
    };
    if (picture.isNull()) return fail(QStringLiteral("no picture to encode"));
    if (quality < 1 || quality > 100) return fail(QStringLiteral("JPEG quality out of range"));
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return fail(QStringLiteral("out of memory"));

    QByteArray bytes;
    Encoding encoding{};
    encoding.sink.bytes = &bytes;
    if (!runEncoder(&encoding, &rgb, quality)) return fail(QString::fromLocal8Bit(encoding.trap.message));
    return bytes;
}

}  // namespace qmexport
