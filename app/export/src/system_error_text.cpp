#include "qmexport/system_error_text.h"

#include <QStringView>

#include <array>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace qmexport {
namespace {

struct ErrorText {
    int code;
    QStringView text;
};

constexpr std::array kErrorTexts = {
    ErrorText{ENOSPC, u"磁盘已满"},
#ifdef EDQUOT
    ErrorText{EDQUOT, u"超出了磁盘配额"},
#endif
    ErrorText{EACCES, u"没有在这里写入的权限"},
    ErrorText{EPERM, u"不允许这样操作"},
    ErrorText{EROFS, u"磁盘是只读的"},
    ErrorText{ENOENT, u"文件夹不存在"},
    ErrorText{ENOTDIR, u"路径中有一段不是文件夹"},
    ErrorText{EISDIR, u"这是一个文件夹"},
    ErrorText{ENAMETOOLONG, u"文件名太长"},
    ErrorText{EFBIG, u"文件超出了允许的大小"},
    ErrorText{EIO, u"磁盘读写出错"},
    ErrorText{EBUSY, u"文件正被占用"},
    ErrorText{EMFILE, u"打开的文件太多"},
    ErrorText{ENFILE, u"打开的文件太多"},
};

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

}  // namespace

QString systemErrorText(int code, const QString& fallback) {
    const QString system = systemText(code);
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != code) continue;
        if (system.isEmpty()) return entry.text.toString();
        return entry.text.toString() + QStringLiteral("（") + system + QStringLiteral("）");
    }
    return system.isEmpty() ? fallback : system;
}

}  // namespace qmexport
