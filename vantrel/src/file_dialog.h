#pragma once
// The open / save dialog behind the dialog function: Qt's own file dialog
// (the same on every platform), which in save mode appends the suffix of the
// chosen file type to a name typed without the suffix of any of its types and
// asks before replacing an existing file under the final name. It starts in
// the given folder, or in the folder of the given file path with that file's
// name filled in.

#include <QFileDialog>
#include <QStringList>

#include <vector>

#include "file_filter.h"

namespace vantrel {

class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, bool save, const QString& initialPath, std::vector<FileFilter> filters);

    // The path the user settled on; meaningful once the dialog was accepted.
    QString chosenPath() const;

protected:
    void accept() override;

private:
    QString withChosenSuffix(const QString& typedPath) const;
    bool confirmReplacing(const QString& path);

    bool save_;
    std::vector<FileFilter> filters_;
    QStringList qtFilters_;
};

}  // namespace vantrel
