#include "qmexport/system_error_text.h"

#include <QStringView>

#include <array>
#include <cerrno>
#include <cstring>
#include <type_traits>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qmexport {
namespace {

// The program's words for the common reasons; the system's error numbers
// below map onto them.
constexpr QStringView kDiskFull = u"磁盘已满";
constexpr QStringView kQuotaExceeded = u"超出了磁盘配额";
constexpr QStringView kNoPermission = u"没有在这里写入的权限";
constexpr QStringView kNotAllowed = u"不允许这样操作";
constexpr QStringView kReadOnlyDisk = u"磁盘是只读的";
constexpr QStringView kNoSuchFolder = u"文件夹不存在";
constexpr QStringView kNotAFolder = u"路径中有一段不是文件夹";
constexpr QStringView kIsAFolder = u"这是一个文件夹";
constexpr QStringView kNameTooLong = u"文件名太长";
constexpr QStringView kBadName = u"文件名或文件夹名中有不允许的字符";
constexpr QStringView kFileTooBig = u"文件超出了允许的大小";
constexpr QStringView kDiskError = u"磁盘读写出错";
constexpr QStringView kFileInUse = u"文件正被占用";
constexpr QStringView kTooManyFiles = u"打开的文件太多";

struct ErrorText {
    long code;
    QStringView text;
};

// errno values.
constexpr std::array kErrorTexts = {
    ErrorText{ENOSPC, kDiskFull},
#ifdef EDQUOT
    ErrorText{EDQUOT, kQuotaExceeded},
#endif
    ErrorText{EACCES, kNoPermission},      ErrorText{EPERM, kNotAllowed},    ErrorText{EROFS, kReadOnlyDisk},
    ErrorText{ENOENT, kNoSuchFolder},      ErrorText{ENOTDIR, kNotAFolder},  ErrorText{EISDIR, kIsAFolder},
    ErrorText{ENAMETOOLONG, kNameTooLong}, ErrorText{EFBIG, kFileTooBig},    ErrorText{EIO, kDiskError},
    ErrorText{EBUSY, kFileInUse},          ErrorText{EMFILE, kTooManyFiles}, ErrorText{ENFILE, kTooManyFiles},
};

#ifdef Q_OS_WIN
// Windows error codes (GetLastError()), which Qt's file functions and the
// system's own leave on Windows instead of errno.
constexpr std::array kWindowsErrorTexts = {
    ErrorText{ERROR_DISK_FULL, kDiskFull},
    ErrorText{ERROR_HANDLE_DISK_FULL, kDiskFull},
    ErrorText{ERROR_ACCESS_DENIED, kNoPermission},
    ErrorText{ERROR_NETWORK_ACCESS_DENIED, kNoPermission},
    ErrorText{ERROR_PRIVILEGE_NOT_HELD, kNotAllowed},
    ErrorText{ERROR_WRITE_PROTECT, kReadOnlyDisk},
    ErrorText{ERROR_PATH_NOT_FOUND, kNoSuchFolder},
    ErrorText{ERROR_INVALID_DRIVE, kNoSuchFolder},
    ErrorText{ERROR_BAD_NETPATH, kNoSuchFolder},
    ErrorText{ERROR_DIRECTORY, kNotAFolder},
    ErrorText{ERROR_FILENAME_EXCED_RANGE, kNameTooLong},
    ErrorText{ERROR_INVALID_NAME, kBadName},
    ErrorText{ERROR_BAD_PATHNAME, kBadName},
    ErrorText{ERROR_FILE_TOO_LARGE, kFileTooBig},
    ErrorText{ERROR_WRITE_FAULT, kDiskError},
    ErrorText{ERROR_READ_FAULT, kDiskError},
    ErrorText{ERROR_CRC, kDiskError},
    ErrorText{ERROR_GEN_FAILURE, kDiskError},
    ErrorText{ERROR_IO_DEVICE, kDiskError},
    ErrorText{ERROR_NOT_READY, kDiskError},
    ErrorText{ERROR_SHARING_VIOLATION, kFileInUse},
    ErrorText{ERROR_LOCK_VIOLATION, kFileInUse},
    ErrorText{ERROR_USER_MAPPED_FILE, kFileInUse},
    ErrorText{ERROR_TOO_MANY_OPEN_FILES, kTooManyFiles},
};
#endif

QString systemText(int code) {
    if (code == 0) return {};
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(std::strerror(code));
#else
    // The text of this code alone; strerror's buffer may be shared.
    char buffer[256] = {};
    const auto describe = [&](auto result) -> QString {
        if constexpr (std::is_same_v<decltype(result), char*>) {
            return QString::fromLocal8Bit(result);  // GNU strerror_r
        } else {
            return result == 0 ? QString::fromLocal8Bit(buffer) : QString();  // POSIX strerror_r
        }
    };
    return describe(strerror_r(code, buffer, sizeof buffer));
#endif
}

// Our text for `code` from the table, with the system's text in brackets.
template <std::size_t N>
QString textFor(const std::array<ErrorText, N>& table, long code, const QString& system, const QString& fallback) {
    for (const ErrorText& entry : table) {
        if (entry.code != code) continue;
        if (system.isEmpty()) return entry.text.toString();
        return entry.text.toString() + QStringLiteral("（") + system + QStringLiteral("）");
    }
    return system.isEmpty() ? fallback : system;
}

}  // namespace

QString systemErrorText(int code, const QString& fallback) {
    return textFor(kErrorTexts, code, systemText(code), fallback);
}

QString windowsErrorText(unsigned long code, const QString& fallback) {
#ifdef Q_OS_WIN
    if (code == ERROR_SUCCESS) return fallback;
    // Qt's words for a Windows error code are the system's own (FormatMessage).
    return textFor(kWindowsErrorTexts, static_cast<long>(code), qt_error_string(static_cast<int>(code)), fallback);
#else
    Q_UNUSED(code);
    return fallback;
#endif
}

}  // namespace qmexport
