// The pieces the picture commands are made of.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "jpeg_reader.h"
#include "qmexport/date_stamp.h"
#include "qmexport/file_writes.h"
#include "qmexport/jpeg_encoder.h"
#include "qmexport/picture_capture.h"
#include "qmexport/vantrel_binding.h"

namespace qmexport {
namespace {

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(DateStamp, IsYearMonthDayWithoutLeadingZeros) {
  EXPECT_EQ(dateStamp(QDate(2024, 3, 5)), "2024年3月5日");
  EXPECT_EQ(dateStamp(QDate(1999, 12, 31)), "1999年12月31日");
  EXPECT_EQ(dateStamp(QDate(2000, 10, 1)), "2000年10月1日");
}

TEST(JpegEncoder, WritesAJpegOfThePictureSize) {
  QImage picture(301, 7, QImage::Format_ARGB32);
  picture.fill(QColor(10, 200, 30, 128));
  QString error;
  const QByteArray jpeg = encodeJpeg(picture, 75, &error);
  ASSERT_FALSE(jpeg.isEmpty()) << error.toStdString();
  const auto decoded = vantrel_test::decodeJpeg(jpeg);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.width, 301);
  EXPECT_EQ(decoded.height, 7);
  EXPECT_EQ(decoded.components, 3);
}

TEST(JpegEncoder, RefusesWhatJpegCannotHold) {
  QString error;
  EXPECT_TRUE(encodeJpeg(QImage(), 75, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());

  error.clear();
  QImage tooWide(70000, 1, QImage::Format_RGB32);
  tooWide.fill(Qt::white);
  EXPECT_TRUE(encodeJpeg(tooWide, 75, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());

  QImage small(4, 4, QImage::Format_RGB32);
  small.fill(Qt::white);
  EXPECT_TRUE(encodeJpeg(small, 0, &error).isEmpty());
  EXPECT_TRUE(encodeJpeg(small, 101, &error).isEmpty());
}

TEST(PictureCapture, BmpBytesAreABmpOfThePicture) {
  QImage picture(5, 3, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QByteArray bmp = bmpBytes(picture);
  ASSERT_TRUE(bmp.startsWith("BM"));
  const QImage back = QImage::fromData(bmp, "BMP");
  EXPECT_EQ(back.size(), QSize(5, 3));
  EXPECT_EQ(back.pixelColor(2, 1), QColor(Qt::blue));
  EXPECT_TRUE(bmpBytes(QImage()).isEmpty());
  EXPECT_TRUE(capturePicture(nullptr).isNull());
}

class FileWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(elsewhere_.isValid());
  }
  QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  QStringList entries() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QTemporaryDir folder_;
  QTemporaryDir elsewhere_;
};

TEST_F(FileWrites, ReplaceWritesANewFileAndLeavesNoScratchFile) {
  ASSERT_TRUE(replaceFileAt(path("2024年3月5日"), "first"));
  ASSERT_TRUE(replaceFileAt(path("2024年3月5日"), "second"));
  EXPECT_EQ(contentsOf(path("2024年3月5日")), "second");
  EXPECT_EQ(entries(), QStringList{"2024年3月5日"});
}

TEST_F(FileWrites, ReplaceSwapsALinkForAFileWithoutTouchingItsTarget) {
  const QString victim = QDir(elsewhere_.path()).filePath("victim");
  {
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  ASSERT_TRUE(QFile::link(victim, path("planted")));
  ASSERT_TRUE(replaceFileAt(path("planted"), "picture"));
  EXPECT_FALSE(QFileInfo(path("planted")).isSymLink());
  EXPECT_EQ(contentsOf(path("planted")), "picture");
  EXPECT_EQ(contentsOf(victim), "keep me");
}

TEST_F(FileWrites, ReplaceFailsCleanlyWhereNoFileCanStand) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("occupied"));
  QString error;
  EXPECT_FALSE(replaceFileAt(path("occupied"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(path("occupied")).isDir());
  EXPECT_EQ(entries(), QStringList{"occupied"});

  error.clear();
  EXPECT_FALSE(replaceFileAt(path("missing/picture"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(FileWrites, SaveWritesTheFileOrSaysWhyNot) {
  ASSERT_TRUE(saveFileAt(path("chart.bmp"), "bytes"));
  EXPECT_EQ(contentsOf(path("chart.bmp")), "bytes");
  QString error;
  EXPECT_FALSE(saveFileAt(path("missing/chart.bmp"), "bytes", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(VantrelBindingSearch, StartsInTheProgramFolderThenTheInstalledLibraryFolder) {
  const QStringList folders = VantrelBinding::defaultFolders();
  ASSERT_GE(folders.size(), 2);
  EXPECT_EQ(folders.front(), QCoreApplication::applicationDirPath());
  EXPECT_TRUE(folders.contains(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib")));
  QStringList unique = folders;
  EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(VantrelBindingSearch, NamesTheFileAndTheFunctionWhenTheLibraryIsMissing) {
  QTemporaryDir empty;
  VantrelBinding binding("libvantrel-absent.so", {empty.path()});
  const auto copy = binding.copyImageToClipboard();
  EXPECT_EQ(copy.function, nullptr);
  EXPECT_TRUE(copy.error.contains("libvantrel-absent.so"));
  EXPECT_TRUE(copy.error.contains("复制图像到剪辑板"));
  const auto dialog = binding.fileDialog();
  EXPECT_EQ(dialog.function, nullptr);
  EXPECT_TRUE(dialog.error.contains("通用对话框"));
}

TEST(VantrelBindingSearch, ReportsAFileThatIsNoLibrary) {
  QTemporaryDir folder;
  QFile broken(QDir(folder.path()).filePath("libvantrel-broken.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a shared library");
  broken.close();
  VantrelBinding binding("libvantrel-broken.so", {folder.path()});
  const auto copy = binding.copyImageToClipboard();
  EXPECT_EQ(copy.function, nullptr);
  EXPECT_TRUE(copy.error.contains("libvantrel-broken.so"));
  EXPECT_TRUE(copy.error.contains("复制图像到剪辑板"));
}

}  // namespace
}  // namespace qmexport
