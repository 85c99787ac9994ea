// Loads vantrel the way the program does, prints where from, and checks that
// both functions are there. With a folder argument it also checks that the
// library came from that folder.
//
// It runs a QCoreApplication only, so both functions must refuse politely:
// there is no clipboard and no window to show.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "qmexport/vantrel_binding.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qmexport::VantrelBinding binding;
    const auto copyImage = binding.copyImageToClipboard();
    const auto fileDialog = binding.fileDialog();
    if (copyImage.function == nullptr || fileDialog.function == nullptr) {
        std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(copyImage.error), qUtf8Printable(fileDialog.error));
        return 1;
    }
    const QString loaded = binding.loadedPath();
    std::printf("loaded %s\n", qUtf8Printable(loaded));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const QString expected = QFileInfo(arguments.at(1)).canonicalFilePath();
        const QString actual = QFileInfo(loaded).canonicalPath();
        if (expected != actual) {
            std::fprintf(stderr, "expected the library from %s, got %s\n", qUtf8Printable(expected),
                         qUtf8Printable(actual));
            return 1;
        }
    }

    if (copyImage.function("picture.png") != 0) {
        std::fprintf(stderr, "the clipboard function claims success without a GUI\n");
        return 1;
    }
    const char* path = fileDialog.function(0, "图像文件(*.bmp)|*.bmp", 1, "");
    if (path == nullptr || *path != '\0') {
        std::fprintf(stderr, "the dialog function returned a path without a GUI\n");
        return 1;
    }
    return 0;
}
