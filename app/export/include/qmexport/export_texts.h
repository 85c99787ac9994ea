#pragma once
// The texts the export commands show or pass on.

#include <QString>
#include <QStringView>

namespace qmexport::texts {

// The file-type filter of the save dialog; the first type is the one offered.
inline constexpr char kPictureFilter[] = "PNG 图片(*.png)|*.png|BMP 图片(*.bmp)|*.bmp";
inline constexpr QStringView kDefaultPictureSuffix = u".png";

// Short enough for a status bar.
inline constexpr QStringView kCopySucceeded = u"图片已复制，可以粘贴到QQ等聊天窗口。";
inline constexpr QStringView kTextCopySucceeded = u"盘面文字已复制，可以粘贴到聊天窗口或文档。";
inline constexpr QStringView kCopyFailed = u"复制失败！";
inline constexpr QStringView kSavedTo = u"截图文件已保存到：";
inline constexpr QStringView kCaptureFailed = u"无法截取当前页面的图像，截图没有保存。";

// Why a chosen file name cannot be written.
inline constexpr QStringView kTargetIsFolder = u"这个名字是一个文件夹。";
inline constexpr QStringView kTargetIsSpecialFile =
    u"这个名字不是普通文件（而是管道、设备或套接字等），截图不会写到它上面。";

// Why the folder for temporary files cannot be used.
inline constexpr QStringView kNotARealFolder = u"它不是文件夹，或是指向别处的链接。";
inline constexpr QStringView kFolderOfAnotherUser = u"它属于另一个用户。";
inline constexpr QStringView kFolderOpenToOthers = u"其他用户也能访问它。";
inline constexpr QStringView kCannotCreateFolder = u"无法创建这个文件夹。";

// On this platform a plain line feed breaks the line in a message box.
inline QString copyFailed(const QString& reason) {
    return reason.isEmpty() ? kCopyFailed.toString() : kCopyFailed.toString() + QStringLiteral("\n") + reason;
}

inline QString saveFailed(const QString& path, const QString& reason) {
    return QStringLiteral("截图文件没能写入：%1\n%2").arg(path, reason);
}

inline QString temporaryFolderUnusable(const QString& folder, const QString& reason) {
    return QStringLiteral("临时文件夹“%1”不能使用：%2").arg(folder, reason);
}

inline QString libraryMissing(const QString& libraryFile, const QString& exportName, const QString& detail) {
    QString text = QStringLiteral("找不到动态库“%1”，无法调用其中的函数“%2”。").arg(libraryFile, exportName);
    if (!detail.isEmpty()) text += QStringLiteral("\n") + detail;
    return text;
}

inline QString exportMissing(const QString& libraryFile, const QString& exportName) {
    return QStringLiteral("动态库“%1”中没有函数“%2”。").arg(libraryFile, exportName);
}

}  // namespace qmexport::texts
