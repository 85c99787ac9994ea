// The pieces the picture commands are made of.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "chart/chart.h"
#include "jpeg_reader.h"
#include "qmexport/date_stamp.h"
#include "qmexport/export_texts.h"
#include "qmexport/file_writes.h"
#include "qmexport/jpeg_encoder.h"
#include "qmexport/picture_capture.h"
#include "qmexport/picture_name.h"
#include "qmexport/system_error_text.h"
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
    QString error;
    ASSERT_TRUE(replaceFileAt(path("2024年3月5日"), "first", &error)) << error.toStdString();
    ASSERT_TRUE(replaceFileAt(path("2024年3月5日"), "second", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path("2024年3月5日")), "second");
    EXPECT_EQ(entries(), QStringList{"2024年3月5日"});
}

// What the names of the tests that leave Windows out stand for there.
#ifdef _WIN32
constexpr char kNoLinks[] = "QFile::link makes a shortcut on Windows, and symbolic links need a privilege there";
#endif

TEST_F(FileWrites, ReplaceSwapsALinkForAFileWithoutTouchingItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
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
    EXPECT_TRUE(error.startsWith("文件夹不存在")) << error.toStdString();
}

TEST_F(FileWrites, SaveWritesTheFileOrSaysWhyNot) {
    ASSERT_TRUE(saveFileAt(path("chart.bmp"), "bytes"));
    EXPECT_EQ(contentsOf(path("chart.bmp")), "bytes");
    QString error;
    EXPECT_FALSE(saveFileAt(path("missing/chart.bmp"), "bytes", &error));
    EXPECT_TRUE(error.startsWith("文件夹不存在")) << error.toStdString();
}

#ifdef _WIN32
// Windows words its own errors: the reasons come from its error codes, in
// the program's Chinese with the system's text in brackets.
TEST_F(FileWrites, WindowsReasonsAreChinese) {
    QString error;
    EXPECT_FALSE(saveFileAt(path("chart<1>.png"), "bytes", &error));
    EXPECT_EQ(error, windowsErrorText(ERROR_INVALID_NAME)) << error.toStdString();

    // A file another program holds open without sharing it.
    ASSERT_TRUE(saveFileAt(path("held.png"), "old"));
    const std::wstring held = QDir::toNativeSeparators(path("held.png")).toStdWString();
    const HANDLE handle = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    error.clear();
    EXPECT_FALSE(replaceFileAt(path("held.png"), "new", &error));
    const QString replaceError = error;
    error.clear();
    EXPECT_FALSE(saveFileAt(path("held.png"), "new", &error));
    CloseHandle(handle);
    for (const QString& reason : {replaceError, error}) {
        EXPECT_TRUE(reason.startsWith("文件正被占用（") || reason.startsWith("没有在这里写入的权限（"))
            << reason.toStdString();
    }
    EXPECT_EQ(contentsOf(path("held.png")), "old");
}

TEST(SystemErrorText, WindowsCodesGetTheSameChineseTexts) {
    EXPECT_TRUE(windowsErrorText(ERROR_DISK_FULL).startsWith("磁盘已满（"))
        << windowsErrorText(ERROR_DISK_FULL).toStdString();
    EXPECT_TRUE(windowsErrorText(ERROR_DISK_FULL).endsWith("）"));
    EXPECT_TRUE(windowsErrorText(ERROR_ACCESS_DENIED).startsWith("没有在这里写入的权限（"));
    EXPECT_TRUE(windowsErrorText(ERROR_SHARING_VIOLATION).startsWith("文件正被占用（"));
    EXPECT_TRUE(windowsErrorText(ERROR_PATH_NOT_FOUND).startsWith(systemErrorText(ENOENT).left(6)));
    EXPECT_TRUE(windowsErrorText(ERROR_FILENAME_EXCED_RANGE).startsWith("文件名太长（"));
    EXPECT_EQ(windowsErrorText(ERROR_SUCCESS, "Qt's text"), "Qt's text");
    EXPECT_FALSE(windowsErrorText(ERROR_BROKEN_PIPE).isEmpty());
}
#else
// While it is in force, files of this process may not grow past `bytes`; a
// write beyond fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A write that fails half way is reported with the system's reason, not with
// the note the cancelled save leaves behind, and the old file stays.
TEST_F(FileWrites, SaveThatFailsWhileWritingGivesTheSystemsReason) {
    ASSERT_TRUE(saveFileAt(path("chart.png"), "old picture"));
    const QByteArray big(1 << 20, 'x');
    QString error;
    {
        const FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(saveFileAt(path("chart.png"), big, &error));
    }
    EXPECT_EQ(error, systemErrorText(EFBIG)) << error.toStdString();
    EXPECT_TRUE(error.startsWith("文件超出了允许的大小（")) << error.toStdString();
    EXPECT_FALSE(error.contains("cancel", Qt::CaseInsensitive));
    EXPECT_EQ(contentsOf(path("chart.png")), "old picture");
    EXPECT_EQ(entries(), QStringList{"chart.png"});
}
#endif

TEST_F(FileWrites, SaveRefusesAFolder) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.png"));
    QString error;
    EXPECT_FALSE(saveFileAt(path("folder.png"), "bytes", &error));
    EXPECT_EQ(error, texts::kTargetIsFolder.toString());
    EXPECT_TRUE(QFileInfo(path("folder.png")).isDir());
}

// QSaveFile would rename a new file over a pipe or a device node; saving
// refuses anything but a regular file and leaves it as it was.
TEST_F(FileWrites, SaveRefusesWhatIsNoRegularFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no pipes or device nodes in its folders; " << kNoLinks;
#else
    const QString pipe = path("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QStringList special{pipe};
    const QString device = path("null.png");
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) special << device;
    const QString linkToPipe = path("link.png");
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    special << linkToPipe;

    for (const QString& target : special) {
        QString error;
        EXPECT_FALSE(saveFileAt(target, "bytes", &error)) << target.toStdString();
        EXPECT_EQ(error, texts::kTargetIsSpecialFile.toString());
    }
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    if (special.contains(device)) {
        ASSERT_EQ(lstat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }
    EXPECT_TRUE(QFileInfo(linkToPipe).isSymLink());

    // A link to a regular file is written through, as before.
    ASSERT_TRUE(saveFileAt(QDir(elsewhere_.path()).filePath("real.png"), "old"));
    ASSERT_TRUE(QFile::link(QDir(elsewhere_.path()).filePath("real.png"), path("to-real.png")));
    EXPECT_TRUE(saveFileAt(path("to-real.png"), "new"));
    EXPECT_EQ(contentsOf(QDir(elsewhere_.path()).filePath("real.png")), "new");
#endif
}

TEST(SystemErrorText, IsChineseWithTheSystemsTextForCommonErrors) {
    EXPECT_TRUE(systemErrorText(ENOSPC).startsWith("磁盘已满（")) << systemErrorText(ENOSPC).toStdString();
    EXPECT_TRUE(systemErrorText(ENOSPC).endsWith("）"));
    EXPECT_TRUE(systemErrorText(EACCES).startsWith("没有在这里写入的权限"));
    EXPECT_EQ(systemErrorText(0, "Qt's text"), "Qt's text");
    EXPECT_FALSE(systemErrorText(EPIPE).isEmpty());
}

class PrivateFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent_.isValid()); }
    QString path(const QString& name) const { return QDir(parent_.path()).filePath(name); }
#ifndef _WIN32
    static mode_t modeOf(const QString& path) { struct stat status { };
        return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    }
#endif
    QTemporaryDir parent_;
};

#ifdef _WIN32
// Windows: the folder lies in the user's own temporary folder, which only
// the user may enter; it is created there, and only a folder will do.
TEST_F(PrivateFolder, IsCreatedAndMustBeAFolder) {
    QString error;
    ASSERT_TRUE(preparePrivateFolder(path("own"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path("own")).isDir());
    EXPECT_TRUE(preparePrivateFolder(path("own"), &error));  // and taken again

    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(preparePrivateFolder(path("file"), &error));
    EXPECT_TRUE(error.contains(path("file"))) << error.toStdString();
}

// The runtime location of Windows is the home folder; the copy's files go
// to the user's temporary folder (%TEMP%) instead.
TEST_F(PrivateFolder, UserTemporaryFolderIsInTheUsersTemporaryFolder) {
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMP");
    const QByteArray oldTemp = qgetenv("TEMP");
    qputenv("TMP", QDir::toNativeSeparators(temp.path()).toLocal8Bit());
    qputenv("TEMP", QDir::toNativeSeparators(temp.path()).toLocal8Bit());
    QString error;
    const QString folder = userTemporaryFolder(&error);
    qputenv("TMP", oldTmp);
    qputenv("TEMP", oldTemp);

    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(QDir(temp.path()).filePath("qmpan")).canonicalFilePath())
        << folder.toStdString() << " " << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_NE(QDir(folder).canonicalPath(), QDir::home().canonicalPath());
}
#else
TEST_F(PrivateFolder, IsCreatedForTheUserAlone) {
    const mode_t oldMask = umask(0);  // no mask at all: 0700 must not depend on one
    QString error;
    const bool made = preparePrivateFolder(path("own"), &error);
    umask(oldMask);
    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_TRUE(S_ISDIR(modeOf(path("own"))));
    EXPECT_EQ(modeOf(path("own")) & 0777, 0700u);
    EXPECT_TRUE(preparePrivateFolder(path("own"), &error));  // and taken again
}

TEST_F(PrivateFolder, RefusesLinksFilesAndFoldersOthersMayEnter) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), path("link")));
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(mkdir(QFile::encodeName(path("open")).constData(), 0700), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path("open")).constData(), 0755), 0);

    for (const char* name : {"link", "file", "open"}) {
        QString error;
        EXPECT_FALSE(preparePrivateFolder(path(name), &error)) << name;
        EXPECT_TRUE(error.contains(path(name))) << error.toStdString();
    }
    EXPECT_EQ(modeOf(path("open")) & 0777, 0755u);  // refused, not changed
}

TEST_F(PrivateFolder, RefusesAFolderOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
    ASSERT_EQ(mkdir(QFile::encodeName(path("theirs")).constData(), 0700), 0);
    ASSERT_EQ(chown(QFile::encodeName(path("theirs")).constData(), 65534, 65534), 0);
    QString error;
    EXPECT_FALSE(preparePrivateFolder(path("theirs"), &error));
    EXPECT_TRUE(error.contains(texts::kFolderOfAnotherUser)) << error.toStdString();
}

// When the runtime folder's "qmpan" is taken by something else, the user's
// folder in the temporary folder is used instead.
TEST_F(PrivateFolder, UserTemporaryFolderFallsBackToTheTemporaryFolder) {
    QTemporaryDir runtime, temp;
    ASSERT_TRUE(QFile::link(parent_.path(), QDir(runtime.path()).filePath("qmpan")));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QString error;
    const QString folder = userTemporaryFolder(&error);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);

    EXPECT_EQ(folder, QDir(temp.path()).filePath(QStringLiteral("qmpan-%1").arg(geteuid()))) << error.toStdString();
    EXPECT_EQ(modeOf(folder) & 0777, 0700u);
}
#endif

TEST(PictureName, NamesTheMethodAndTheMomentOfTheChart) {
    const chart::Chart c = chart::computeChart({{2024, 3, 5, 5, 7}, chart::ChartMethod::ChaiBu});
    EXPECT_EQ(suggestedPictureName(c), "奇门_拆补_2024-03-05_0507");
    const chart::Chart early = chart::computeChart({{500, 2, 29, 23, 0}, chart::ChartMethod::YinPan});
    EXPECT_EQ(suggestedPictureName(early), "奇门_阴盘_0500-02-29_2300");
}

TEST(PictureName, SafeFileNamesHoldNoPathOrReservedCharacters) {
    EXPECT_EQ(safeFileName("奇门_拆补_2024-03-05_0507"), "奇门_拆补_2024-03-05_0507");
    EXPECT_EQ(safeFileName("../a/b\\c:d*e?f\"g<h>i|j"), "_a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(safeFileName(" .x\n. "), "x_");
    EXPECT_EQ(safeFileName(".."), "");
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
