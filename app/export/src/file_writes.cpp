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

#include "qmexport/export_texts.h"
#include "qmexport/system_error_text.h"

namespace qmexport {
namespace {

std::filesystem::path toFilesystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool fail(QString* error, const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
}

// The reason of a failed file operation: errno as it stands right after the
// failing call, else Qt's description of it.
QString failureReason(int code, const QString& qtReason) { return systemErrorText(code, qtReason); }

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
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open()) return fail(error, failureReason(errno, file.errorString()));
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return fail(error, failureReason(errno, file.errorString()));
    }
    file.close();

    std::error_code failure;
    std::filesystem::rename(toFilesystemPath(file.fileName()), toFilesystemPath(target.absoluteFilePath()), failure);
    if (failure) return fail(error, failureReason(failure.value(), QString::fromStdString(failure.message())));
    file.setAutoRemove(false);  // it now lives under the target's name
    return true;
}

bool saveFileAt(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile would rename its new file over whatever the name stands for,
    // a pipe or a device node included. Only regular files are replaced.
    const QFileInfo target(path);
    if (target.exists() && target.isDir()) return fail(error, texts::kTargetIsFolder.toString());
    if (target.exists() && !target.isFile()) return fail(error, texts::kTargetIsSpecialFile.toString());

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fail(error, failureReason(errno, file.errorString()));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        // The reason first: cancelling replaces it with a note of its own.
        const QString reason = failureReason(errno, file.errorString());
        file.cancelWriting();
        return fail(error, reason);
    }
    errno = 0;
    if (!file.commit()) return fail(error, failureReason(errno, file.errorString()));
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
    return true;
#endif
}

QString userTemporaryFolder(QString* error) {
    QString reason;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString folder = QDir(runtime).filePath(QStringLiteral("qmpan"));
        if (preparePrivateFolder(folder, &reason)) return folder;
    }
#ifdef Q_OS_UNIX
    const QString name = QStringLiteral("qmpan-%1").arg(::geteuid());
#else
    const QString name = QStringLiteral("qmpan");
#endif
    const QString folder = QDir(QDir::tempPath()).filePath(name);
    QString fallbackReason;
    if (preparePrivateFolder(folder, &fallbackReason)) return folder;
    fail(error, reason.isEmpty() ? fallbackReason : reason + QStringLiteral("\n") + fallbackReason);
    return {};
}

}  // namespace qmexport
