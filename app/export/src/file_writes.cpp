#include "qmexport/file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "qmexport/export_texts.h"
#include "qmexport/system_error_text.h"

namespace qmexport {
namespace {

bool fail(QString* error, const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
}

// Clears the error the last system call left, so that what is read after a
// failing call is that call's own.
void clearSystemError() {
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(ERROR_SUCCESS);
#endif
}

// The reason of the file operation that just failed, with Qt's description
// of it as `qtReason`. On Windows Qt's file engine calls the system directly
// and errno stays untouched: its error code is the thread's last error, taken
// only when Qt's text is that code's text, so that a code some later call
// left is never shown as the reason. Elsewhere it is errno.
QString failureReason(const QString& qtReason) {
#ifdef Q_OS_WIN
    const DWORD code = GetLastError();
    if (code != ERROR_SUCCESS && qtReason.contains(qt_error_string(static_cast<int>(code)))) {
        return windowsErrorText(code, qtReason);
    }
    return qtReason;
#else
    return systemErrorText(errno, qtReason);
#endif
}

// Renames `from` over `to`, replacing the directory entry under that name (a
// file or a link, never what a link points to). Empty on success, else why not.
QString renameOver(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    // The C++ library words every failure but a refused access as an I/O
    // error here; the system's own code says which it was.
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    const DWORD code = GetLastError();
    return windowsErrorText(code, qt_error_string(static_cast<int>(code)));
#else
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), failure);
    if (!failure) return {};
    return systemErrorText(failure.value(), QString::fromStdString(failure.message()));
#endif
}

#ifdef Q_OS_UNIX
// Closes the descriptor when leaving the scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
#endif

}  // namespace

bool replaceFileAt(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo target(path);
    QString written;
    {
        QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        clearSystemError();
        if (!file.open()) return fail(error, failureReason(file.errorString()));
        clearSystemError();
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            return fail(error, failureReason(file.errorString()));
        }
        // Kept, and closed for good as the object goes: QTemporaryFile's
        // close() leaves the file open, and Windows renames no open file.
        file.setAutoRemove(false);
        written = file.fileName();
    }

    const QString failure = renameOver(written, target.absoluteFilePath());
    if (!failure.isEmpty()) {
        QFile::remove(written);
        return fail(error, failure);
    }
    return true;
}

bool saveFileAt(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile would rename its new file over whatever the name stands for,
    // a pipe or a device node included. Only regular files are replaced.
    const QFileInfo target(path);
    if (target.exists() && target.isDir()) return fail(error, texts::kTargetIsFolder.toString());
    if (target.exists() && !target.isFile()) return fail(error, texts::kTargetIsSpecialFile.toString());

    QSaveFile file(path);
    clearSystemError();
    if (!file.open(QIODevice::WriteOnly)) return fail(error, failureReason(file.errorString()));
    clearSystemError();
    if (file.write(bytes) != bytes.size()) {
        // The reason first: cancelling replaces it with a note of its own.
        const QString reason = failureReason(file.errorString());
        file.cancelWriting();
        return fail(error, reason);
    }
    clearSystemError();
    if (!file.commit()) return fail(error, failureReason(file.errorString()));
    return true;
}

bool preparePrivateFolder(const QString& folder, QString* error) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        return fail(error, texts::temporaryFolderUnusable(folder, systemErrorText(errno)));
    }
    // Opened without following a link, so the checks below apply to this very
    // folder.
    Descriptor dir;
    dir.fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir.fd < 0) {
        const int code = errno;
        if (code == ELOOP || code == ENOTDIR) {
            return fail(error, texts::temporaryFolderUnusable(folder, texts::kNotARealFolder.toString()));
        }
        return fail(error, texts::temporaryFolderUnusable(folder, systemErrorText(code)));
    }
    struct stat status {};
    if (::fstat(dir.fd, &status) != 0) {
        return fail(error, texts::temporaryFolderUnusable(folder, systemErrorText(errno)));
    }
    if (status.st_uid != ::geteuid()) {
        return fail(error, texts::temporaryFolderUnusable(folder, texts::kFolderOfAnotherUser.toString()));
    }
    // A folder others may enter is refused rather than changed: it may be a
    // shared one, such as the system's temporary folder itself.
    if ((status.st_mode & 077) != 0) {
        return fail(error, texts::temporaryFolderUnusable(folder, texts::kFolderOpenToOthers.toString()));
    }
    return true;
#else
    if (!QDir().mkpath(folder)) {
        return fail(error, texts::temporaryFolderUnusable(folder, texts::kCannotCreateFolder.toString()));
    }
    const QFileInfo made(folder);
    if (!made.isDir() || made.isSymLink() || made.isJunction()) {
        return fail(error, texts::temporaryFolderUnusable(folder, texts::kNotARealFolder.toString()));
    }
    return true;
#endif
}

QString userTemporaryFolder(QString* error) {
#ifdef Q_OS_WIN
    // Each user has a temporary folder of their own (%TEMP%, under the
    // user's profile); Qt's runtime location here is the home folder itself.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("qmpan"));
    return preparePrivateFolder(folder, error) ? folder : QString();
#else
    QString reason;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString folder = QDir(runtime).filePath(QStringLiteral("qmpan"));
        if (preparePrivateFolder(folder, &reason)) return folder;
    }
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("qmpan-%1").arg(::geteuid()));
    QString fallbackReason;
    if (preparePrivateFolder(folder, &fallbackReason)) return folder;
    fail(error, reason.isEmpty() ? fallbackReason : reason + QStringLiteral("\n") + fallbackReason);
    return {};
#endif
}

}  // namespace qmexport
