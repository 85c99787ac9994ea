#include "qmexport/vantrel_binding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "qmexport/export_texts.h"

namespace qmexport {

VantrelBinding::VantrelBinding() : fileName_(defaultFileName()) {}

VantrelBinding::VantrelBinding(QString fileName, QStringList folders)
    : fileName_(std::move(fileName)), folders_(std::move(folders)) {}

VantrelBinding::~VantrelBinding() = default;
VantrelBinding::VantrelBinding(VantrelBinding&&) noexcept = default;
VantrelBinding& VantrelBinding::operator=(VantrelBinding&&) noexcept = default;

QString VantrelBinding::defaultFileName() { return QStringLiteral(QMEXPORT_VANTREL_FILE_NAME); }

QStringList VantrelBinding::defaultFolders() {
    if (QCoreApplication::instance() == nullptr) return {};
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString configuredLibDir = QStringLiteral(QMEXPORT_INSTALL_LIBDIR);
    const QString architecture = QStringLiteral(QMEXPORT_LIBRARY_ARCHITECTURE);

    QStringList folders{programFolder.path()};
    const auto add = [&](const QString& relativeOrAbsolute) {
        if (relativeOrAbsolute.isEmpty()) return;
        const QString folder = QDir::cleanPath(
            QDir::isAbsolutePath(relativeOrAbsolute) ? relativeOrAbsolute : programFolder.filePath(relativeOrAbsolute));
        if (!folders.contains(folder)) folders.push_back(folder);
    };
    add(QStringLiteral("../") + configuredLibDir);
    add(QStringLiteral("../lib"));
    if (!architecture.isEmpty()) add(QStringLiteral("../lib/") + architecture);
    return folders;
}

QString VantrelBinding::loadedPath() const {
    return library_ != nullptr && library_->isLoaded() ? library_->fileName() : QString();
}

bool VantrelBinding::load(QString* failureDetail) {
    if (library_ != nullptr && library_->isLoaded()) return true;
    if (!folders_.has_value()) folders_ = defaultFolders();

    QStringList candidates;
    for (const QString& folder : *folders_) {
        const QString path = QDir(folder).filePath(fileName_);
        if (QFileInfo(path).isFile()) candidates.push_back(path);
    }
    candidates.push_back(fileName_);  // the system's own search

    for (const QString& candidate : candidates) {
        auto library = std::make_unique<QLibrary>(candidate);
        if (library->load()) {
            library_ = std::move(library);
            return true;
        }
        // A file that exists but does not load (wrong build, broken file) is
        // worth naming; "not found" by the system search says nothing new.
        if (candidate != fileName_ && failureDetail->isEmpty()) *failureDetail = library->errorString();
    }
    return false;
}

QFunctionPointer VantrelBinding::resolve(const char* exportName, QString* error) {
    const QString exportText = QString::fromUtf8(exportName);
    QString detail;
    if (!load(&detail)) {
        *error = texts::libraryMissing(fileName_, exportText, detail);
        return nullptr;
    }
    if (QFunctionPointer function = library_->resolve(exportName)) return function;
    *error = texts::exportMissing(library_->fileName(), exportText);
    return nullptr;
}

BoundExport<vantrel::CopyImageToClipboardFn> VantrelBinding::copyImageToClipboard() {
    BoundExport<vantrel::CopyImageToClipboardFn> bound;
    bound.function =
        reinterpret_cast<vantrel::CopyImageToClipboardFn>(resolve(vantrel::kCopyImageExportName, &bound.error));
    return bound;
}

BoundExport<vantrel::FileDialogFn> VantrelBinding::fileDialog() {
    BoundExport<vantrel::FileDialogFn> bound;
    bound.function = reinterpret_cast<vantrel::FileDialogFn>(resolve(vantrel::kFileDialogExportName, &bound.error));
    return bound;
}

}  // namespace qmexport
