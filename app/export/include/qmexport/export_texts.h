#pragma once
// The texts the picture commands show or pass on.

#include <QString>
#include <QStringView>

namespace qmexport::texts {

// The file-type filter of the save dialog.
inline constexpr char kPictureFilter[] = "图像文件(*.bmp)|*.bmp";

// On this platform a plain line feed breaks the line in a message box.
inline constexpr QStringView kCopySucceeded = u"复制成功！\n可以粘贴到QQ窗口等...";
inline constexpr QStringView kCopyFailed = u"复制失败！";
inline constexpr QStringView kSavedTo = u"截图文件已保存到：";
inline constexpr QStringView kCaptureFailed = u"无法截取当前页面的图像，截图没有保存。";

inline QString saveFailed(const QString& path, const QString& reason) {
  return QStringLiteral("截图文件没能写入：%1\n%2").arg(path, reason);
}

inline QString libraryMissing(const QString& libraryFile, const QString& exportName,
                              const QString& detail) {
  QString text = QStringLiteral("找不到动态库“%1”，无法调用其中的函数“%2”。").arg(libraryFile, exportName);
  if (!detail.isEmpty()) text += QStringLiteral("\n") + detail;
  return text;
}

inline QString exportMissing(const QString& libraryFile, const QString& exportName) {
  return QStringLiteral("动态库“%1”中没有函数“%2”。").arg(libraryFile, exportName);
}

}  // namespace qmexport::texts
