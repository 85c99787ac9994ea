// Writes the program's icon as a Windows icon file, for qmpan.exe's
// resources: the drawing of emblem.cpp at each size Windows picks from
// (Explorer, the task bar, the title bar, at any display scale), each drawn
// anew at its size and stored as PNG.
//
//   qmpan_icon_writer qmpan.ico

#include <QBuffer>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>

#include "qmpan/emblem.h"

namespace {

constexpr std::array<int, 9> kSides = {16, 20, 24, 32, 40, 48, 64, 128, 256};

void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void putDoubleWord(QByteArray& out, qsizetype value) {
    putWord(out, static_cast<int>(value & 0xFFFF));
    putWord(out, static_cast<int>((value >> 16) & 0xFFFF));
}

// The icon file: a header, one directory entry per picture, the pictures.
QByteArray iconFile() {
    std::array<QByteArray, kSides.size()> pictures;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        QBuffer buffer(&pictures[i]);
        buffer.open(QIODevice::WriteOnly);
        if (!qmpan::programIconImage(kSides[i]).save(&buffer, "PNG")) return {};
    }
    QByteArray out;
    putWord(out, 0);  // reserved
    putWord(out, 1);  // an icon, not a cursor
    putWord(out, static_cast<int>(kSides.size()));
    qsizetype offset = 6 + 16 * static_cast<qsizetype>(kSides.size());
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        const int side = kSides[i] >= 256 ? 0 : kSides[i];  // 0 stands for 256
        out.append(static_cast<char>(side));
        out.append(static_cast<char>(side));
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        putWord(out, 1);   // colour planes
        putWord(out, 32);  // bits per pixel
        putDoubleWord(out, pictures[i].size());
        putDoubleWord(out, offset);
        offset += pictures[i].size();
    }
    for (const QByteArray& picture : pictures) out += picture;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: qmpan_icon_writer FILE.ico\n", stderr);
        return 2;
    }
    const QByteArray bytes = iconFile();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "qmpan_icon_writer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
