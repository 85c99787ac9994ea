#include "file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

namespace vantrel {

FileDialog::FileDialog(QWidget* parent, bool save, const QString& initialPath, std::vector<FileFilter> filters)
    : QFileDialog(parent), save_(save), filters_(std::move(filters)) {
    setWindowTitle(save ? QStringLiteral("保存文件") : QStringLiteral("打开文件"));
    // Qt's own dialog, so that the suffix rule and the replace question below
    // apply; this dialog asks about replacing, Qt must not ask a second time.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    for (const FileFilter& filter : filters_) {
        qtFilters_.push_back(QString::fromStdString(qtNameFilter(filter)));
    }
    if (!qtFilters_.isEmpty()) setNameFilters(qtFilters_);
    if (initialPath.isEmpty()) return;
    const QFileInfo initial(initialPath);
    if (initial.isDir()) {
        setDirectory(initialPath);
    } else if (initial.absoluteDir().exists()) {
        // A file in an existing folder: start there, with its name suggested.
        setDirectory(initial.absolutePath());
        selectFile(initial.fileName());
    }
}

QString FileDialog::chosenPath() const {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return {};
    return save_ ? withChosenSuffix(files.first()) : files.first();
}

QString FileDialog::withChosenSuffix(const QString& typedPath) const {
    const qsizetype index = qtFilters_.indexOf(selectedNameFilter());
    if (index < 0) return typedPath;
    return QString::fromStdString(withSuffixFor(typedPath.toStdString(), filters_, static_cast<std::size_t>(index)));
}

bool FileDialog::confirmReplacing(const QString& path) {
    const QString question = QStringLiteral("文件“%1”已经存在。\n要用新文件替换它吗？").arg(QFileInfo(path).fileName());
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void FileDialog::accept() {
    const QStringList files = selectedFiles();
    // Open mode, and a typed folder name (Qt then opens that folder), stay Qt's.
    if (!save_ || files.isEmpty() || QFileInfo(files.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString typed = files.first();
    const QString path = withChosenSuffix(typed);
    const QFileInfo target(path);
    if (target.isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("“%1”是一个文件夹，请换一个文件名。").arg(target.fileName()));
        return;
    }
    if (target.exists() && !confirmReplacing(path)) return;
    if (path == typed) {
        QFileDialog::accept();
    } else {
        // Qt would check the name without the suffix; the check above was for
        // the name that will be written.
        QDialog::accept();
    }
}

}  // namespace vantrel
