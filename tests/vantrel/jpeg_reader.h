#pragma once
// Decodes a JPEG with libjpeg, so the tests check the files with a reader
// other than the program's own.

#include <QByteArray>

namespace vantrel_test {

struct DecodedJpeg {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
};

DecodedJpeg decodeJpeg(const QByteArray& bytes);

}  // namespace vantrel_test
