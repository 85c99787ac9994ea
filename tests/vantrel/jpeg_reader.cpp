#include "jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace vantrel_test {
namespace {

struct Trap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<Trap*>(info->err)->jump, 1); }

struct Decoding {
    jpeg_decompress_struct info;
    Trap trap;
    JSAMPLE row[65536 * 4];
};

bool run(Decoding* d, const QByteArray* bytes, DecodedJpeg* out) {
    d->info.err = jpeg_std_error(&d->trap.manager);
    d->trap.manager.error_exit = leave;
    if (setjmp(d->trap.jump) != 0) {
        jpeg_destroy_decompress(&d->info);
        return false;
    }
    jpeg_create_decompress(&d->info);
    jpeg_mem_src(&d->info, reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&d->info, TRUE);
    jpeg_start_decompress(&d->info);
    out->width = static_cast<int>(d->info.output_width);
    out->height = static_cast<int>(d->info.output_height);
    out->components = d->info.output_components;
    while (d->info.output_scanline < d->info.output_height) {
        JSAMPROW row = d->row;
        jpeg_read_scanlines(&d->info, &row, 1);
    }
    jpeg_finish_decompress(&d->info);
    jpeg_destroy_decompress(&d->info);
    return true;
}

}  // namespace

DecodedJpeg decodeJpeg(const QByteArray& bytes) {
    DecodedJpeg out;
    if (bytes.isEmpty()) return out;
    auto decoding = std::make_unique<Decoding>();
    out.ok = run(decoding.get(), &bytes, &out);
    return out;
}

}  // namespace vantrel_test
