// The built vantrel library, loaded with the system's own loader and looked
// up by name, as a program in any language would.

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qmexport/jpeg_encoder.h"
#include "vantrel/vantrel.h"
#include "window_driver.h"

using vantrel_test::pressAcceptButton;
using vantrel_test::typeFileName;
using vantrel_test::whenVisible;

namespace {

#ifdef _WIN32
void* openLibrary(const char* path) {
    return LoadLibraryW(QDir::toNativeSeparators(QString::fromUtf8(path)).toStdWString().c_str());
}
void* findFunction(void* library, const char* name) {
    return reinterpret_cast<void*>(
        reinterpret_cast<std::uintptr_t>(GetProcAddress(static_cast<HMODULE>(library), name)));
}
std::string loadError() { return "Windows error " + std::to_string(GetLastError()); }
#else
void* openLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* findFunction(void* library, const char* name) { return dlsym(library, name); }
std::string loadError() { return dlerror(); }
#endif

class VantrelLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        handle_ = openLibrary(VANTREL_LIBRARY_PATH);
        ASSERT_NE(handle_, nullptr) << loadError();
        copyImage_ =
            reinterpret_cast<vantrel::CopyImageToClipboardFn>(findFunction(handle_, vantrel::kCopyImageExportName));
        fileDialog_ = reinterpret_cast<vantrel::FileDialogFn>(findFunction(handle_, vantrel::kFileDialogExportName));
    }
    // The library stays loaded: the process ends soon after anyway, and Qt
    // may still hold objects created by its code.

    void SetUp() override {
        ASSERT_NE(copyImage_, nullptr);
        ASSERT_NE(fileDialog_, nullptr);
        ASSERT_TRUE(folder_.isValid());
    }

    // Runs the dialog function while `act` plays the user.
    std::string runDialog(const char* filter, int save, std::function<void(QFileDialog*)> act,
                          std::uintptr_t owner = 0) {
        whenVisible<QFileDialog>(std::move(act));
        const QByteArray folder = folder_.path().toUtf8();
        const char* result = fileDialog_(owner, filter, save, folder.constData());
        return result != nullptr ? std::string(result) : std::string("<null>");
    }

    std::string inFolder(const char* name) const { return QDir(folder_.path()).filePath(name).toStdString(); }

    static void* handle_;
    static vantrel::CopyImageToClipboardFn copyImage_;
    static vantrel::FileDialogFn fileDialog_;
    QTemporaryDir folder_;
};

void* VantrelLibrary::handle_ = nullptr;
vantrel::CopyImageToClipboardFn VantrelLibrary::copyImage_ = nullptr;
vantrel::FileDialogFn VantrelLibrary::fileDialog_ = nullptr;

constexpr char kBmpFilter[] = "图像文件(*.bmp)|*.bmp";
constexpr char kBmpOrAnyFilter[] = "图像文件(*.bmp)|*.bmp|所有文件(*.*)|*.*";
constexpr char kPngOrBmpFilter[] = "PNG 图片(*.png)|*.png|BMP 图片(*.bmp)|*.bmp";

TEST_F(VantrelLibrary, ExportsAreFoundUnderTheirNames) {
    EXPECT_EQ(reinterpret_cast<void*>(copyImage_), findFunction(handle_, "复制图像到剪辑板"));
    EXPECT_EQ(reinterpret_cast<void*>(fileDialog_), findFunction(handle_, "通用对话框"));
}

struct SaveCase {
    const char* filter;
    int filterIndex;
    const char* typed;
    const char* expectedName;
};

TEST_F(VantrelLibrary, SaveDialogAppendsTheChosenPatternSuffix) {
    const SaveCase cases[] = {
        {kBmpFilter, 0, "chart", "chart.bmp"},
        {kBmpFilter, 0, "chart.bmp", "chart.bmp"},
        {kBmpOrAnyFilter, 1, "notes", "notes"},
        {kPngOrBmpFilter, 0, "chart", "chart.png"},
        {kPngOrBmpFilter, 1, "chart", "chart.bmp"},
        // A name that already has the suffix of one of the types keeps it.
        {kPngOrBmpFilter, 0, "chart.bmp", "chart.bmp"},
        {kPngOrBmpFilter, 1, "chart.png", "chart.png"},
        {kPngOrBmpFilter, 0, "chart.jpg", "chart.jpg.png"},
    };
    for (const SaveCase& c : cases) {
        const std::string path = runDialog(c.filter, 1, [&](QFileDialog* dialog) {
            dialog->selectNameFilter(dialog->nameFilters().at(c.filterIndex));
            typeFileName(dialog, QString::fromUtf8(c.typed));
            pressAcceptButton(dialog);
        });
        EXPECT_EQ(path, inFolder(c.expectedName)) << c.typed;
    }
}

TEST_F(VantrelLibrary, DialogShowsTitleFolderFiltersAndOwner) {
    QWidget owner;
    owner.show();
    QString title, folder;
    QStringList filters;
    QWidget* parent = nullptr;
    const auto record = [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().path();
        filters = dialog->nameFilters();
        parent = dialog->parentWidget();
        dialog->reject();
    };
    EXPECT_EQ(runDialog(kBmpOrAnyFilter, 1, record, owner.winId()), "");
    EXPECT_EQ(title, "保存文件");
    EXPECT_EQ(folder, folder_.path());
    EXPECT_EQ(filters, QStringList({"图像文件(*.bmp)", "所有文件(*.*)"}));
    EXPECT_EQ(parent, &owner);

    EXPECT_EQ(runDialog(kBmpFilter, 0, record, 0), "");
    EXPECT_EQ(title, "打开文件");
    EXPECT_EQ(parent, nullptr);
}

TEST_F(VantrelLibrary, SaveDialogStartsInTheFolderOfAGivenFileWithItsName) {
    QString folder, name;
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().path();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name = field != nullptr ? field->text() : QString();
        pressAcceptButton(dialog);
    });
    const QByteArray initial = QDir(folder_.path()).filePath("奇门_拆补_2024-03-05_0507.png").toUtf8();
    const std::string path = fileDialog_(0, kPngOrBmpFilter, 1, initial.constData());
    EXPECT_EQ(folder, folder_.path());
    EXPECT_EQ(name, "奇门_拆补_2024-03-05_0507.png");
    EXPECT_EQ(path, inFolder("奇门_拆补_2024-03-05_0507.png"));
}

TEST_F(VantrelLibrary, OpenDialogReturnsTheChosenFileAsItIs) {
    QFile existing(QString::fromStdString(inFolder("picture.bmp")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const std::string path = runDialog(kBmpFilter, 0, [](QFileDialog* dialog) {
        typeFileName(dialog, "picture.bmp");
        pressAcceptButton(dialog);
    });
    EXPECT_EQ(path, inFolder("picture.bmp"));
}

TEST_F(VantrelLibrary, CancelGivesTheEmptyText) {
    EXPECT_EQ(runDialog(kBmpFilter, 1, [](QFileDialog* dialog) { dialog->reject(); }), "");
    // Missing filter and folder texts are no reason to fail.
    whenVisible<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    const char* result = fileDialog_(0, nullptr, 1, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "");
}

TEST_F(VantrelLibrary, ReturnedTextStaysValidUntilTheNextCall) {
    whenVisible<QFileDialog>([](QFileDialog* dialog) {
        typeFileName(dialog, "kept");
        pressAcceptButton(dialog);
    });
    const QByteArray folder = folder_.path().toUtf8();
    const char* first = fileDialog_(0, kBmpFilter, 1, folder.constData());
    const std::string expected = inFolder("kept.bmp");
    // Other work in between, in the library and in the event loop.
    EXPECT_EQ(copyImage_("/no/such/file.png"), 0);
    QCoreApplication::processEvents();
    EXPECT_STREQ(first, expected.c_str());

    whenVisible<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_STREQ(fileDialog_(0, kBmpFilter, 1, folder.constData()), "");
}

// Calls from other threads are refused; they neither show a dialog nor
// touch the text the GUI thread's last call returned, however many run at
// once.
TEST_F(VantrelLibrary, CallsFromOtherThreadsLeaveTheReturnedTextAlone) {
    whenVisible<QFileDialog>([](QFileDialog* dialog) {
        typeFileName(dialog, "kept");
        pressAcceptButton(dialog);
    });
    const QByteArray folder = folder_.path().toUtf8();
    const char* first = fileDialog_(0, kBmpFilter, 1, folder.constData());
    const std::string expected = inFolder("kept.bmp");
    ASSERT_STREQ(first, expected.c_str());

    std::atomic<int> nonEmpty{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const char* result = fileDialog_(0, kBmpFilter, 1, folder.constData());
                if (result == nullptr || *result != '\0') ++nonEmpty;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(nonEmpty.load(), 0);
    EXPECT_STREQ(first, expected.c_str());
}

// Plays the user on a save dialog who types `typed`, is asked whether to
// replace, and answers `answer`; returns whether the question came.
bool answerReplaceQuestion(QFileDialog* dialog, const QString& typed, QMessageBox::StandardButton answer) {
    bool asked = false;
    whenVisible<QMessageBox>([&asked, answer](QMessageBox* box) {
        asked = true;
        box->button(answer)->click();
    });
    typeFileName(dialog, typed);
    pressAcceptButton(dialog);  // returns once the question is answered
    return asked;
}

TEST_F(VantrelLibrary, SaveDialogAsksBeforeReplacingTheSuffixedName) {
    QFile existing(QString::fromStdString(inFolder("chart.bmp")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    bool asked = false, stillOpen = false;
    EXPECT_EQ(runDialog(kBmpFilter, 1,
                        [&](QFileDialog* dialog) {
                            asked = answerReplaceQuestion(dialog, "chart", QMessageBox::No);
                            stillOpen = dialog->isVisible();
                            dialog->reject();
                        }),
              "");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stillOpen);

    asked = false;
    EXPECT_EQ(runDialog(kBmpFilter, 1,
                        [&](QFileDialog* dialog) { asked = answerReplaceQuestion(dialog, "chart", QMessageBox::Yes); }),
              inFolder("chart.bmp"));
    EXPECT_TRUE(asked);

    // The full name typed: asked as well.
    asked = false;
    EXPECT_EQ(
        runDialog(kBmpFilter, 1,
                  [&](QFileDialog* dialog) { asked = answerReplaceQuestion(dialog, "chart.bmp", QMessageBox::Yes); }),
        inFolder("chart.bmp"));
    EXPECT_TRUE(asked);
}

TEST_F(VantrelLibrary, CopyPutsTheImageItsPageAndItsAddressOnTheClipboard) {
    QImage image(37, 23, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    // Written as the program writes it (the Windows build of Qt writes no
    // JPEG, nor reads one: the library reads it itself there).
    const QString path = QDir(folder_.path()).filePath("tmp2024年3月5日.jpg");
    const QByteArray jpeg = qmexport::encodeJpeg(image, 75);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(jpeg), jpeg.size());
    file.close();

    ASSERT_NE(copyImage_(path.toUtf8().constData()), 0);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(37, 23));
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls().front().toLocalFile(), path);
    const QString address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    EXPECT_TRUE(data->html().contains("<img src=\"" + address + "\"  alt=\"\" id=\"img\" />\r\n"))
        << data->html().toStdString();
    EXPECT_TRUE(data->html().startsWith("<!DOCTYPE html>\r\n<html>\r\n"));
}

TEST_F(VantrelLibrary, CopyFailsForWhatIsNoImage) {
    const QString notAnImage = QDir(folder_.path()).filePath("notes.jpg");
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text");
    file.close();
    for (const QByteArray& path :
         {notAnImage.toUtf8(), QByteArray("/no/such/picture.jpg"), folder_.path().toUtf8(), QByteArray("")}) {
        EXPECT_EQ(copyImage_(path.constData()), 0) << path.constData();
    }
    EXPECT_EQ(copyImage_(nullptr), 0);
}

}  // namespace
