#pragma once
// Run-time binding of the vantrel library: the program does not link against
// it but loads it by file name when a picture command first needs it, and
// looks its two functions up by name.
//
// Search order: the program's own folder, the installed library folder next
// to it (../lib, ../lib/<multiarch>, the configured library dir), then the
// system's ordinary library search.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

#include "vantrel/vantrel.h"

class QLibrary;

namespace qmexport {

// A looked-up function, or the reason it is not there (naming the library
// file and the function).
template <class Fn>
struct BoundExport {
    Fn function = nullptr;
    QString error;
};

class VantrelBinding {
public:
    // The library's usual file name, searched in the default folders. The
    // folders are worked out when the library is first needed, so that the
    // binding may exist before the QCoreApplication does.
    VantrelBinding();
    // A given file name, searched in the given folders before the system search.
    VantrelBinding(QString fileName, QStringList folders);
    ~VantrelBinding();
    VantrelBinding(VantrelBinding&&) noexcept;
    VantrelBinding& operator=(VantrelBinding&&) noexcept;

    static QString defaultFileName();
    static QStringList defaultFolders();

    BoundExport<vantrel::CopyImageToClipboardFn> copyImageToClipboard();
    BoundExport<vantrel::FileDialogFn> fileDialog();

    // The file the library was loaded from; empty until loaded.
    QString loadedPath() const;

private:
    QFunctionPointer resolve(const char* exportName, QString* error);
    bool load(QString* failureDetail);

    QString fileName_;
    std::optional<QStringList> folders_;
    std::unique_ptr<QLibrary> library_;
};

}  // namespace qmexport
