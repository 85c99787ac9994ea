// The export commands with the real vantrel library, a widget standing in
// for the tab control and the message boxes recorded instead of shown.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <vector>

#include "chart/chart.h"
#include "jpeg_reader.h"
#include "printing/chart_text.h"
#include "qmexport/export_texts.h"
#include "qmexport/jpeg_encoder.h"
#include "qmexport/picture_commands.h"
#include "window_driver.h"

using vantrel_test::pressAcceptButton;
using vantrel_test::typeFileName;
using vantrel_test::whenVisible;

namespace qmexport {
namespace {

struct Shown {
    QWidget* parent;
    MessageKind kind;
    QString text;
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A JPEG file written with the program's own encoder: the Windows build of Qt
// writes none.
bool writeJpeg(const QImage& image, const QString& path) {
    const QByteArray bytes = encodeJpeg(image, 75);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#ifdef _WIN32
constexpr char kNoLinks[] = "QFile::link makes a shortcut on Windows, and symbolic links need a privilege there";
#endif

VantrelBinding builtLibrary() {
    const QFileInfo library(VANTREL_LIBRARY_PATH);
    return VantrelBinding(library.fileName(), {library.absolutePath()});
}

class PictureCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(dialogFolder_.isValid());
        window_.setWindowTitle("main window");
        auto* layout = new QVBoxLayout(&window_);
        tabControl_ = new QLabel("甲子 乙丑 丙寅");
        tabControl_->setFixedSize(321, 123);
        layout->addWidget(tabControl_);
        window_.show();
    }

    PictureCommands commands(VantrelBinding binding = builtLibrary()) {
        PictureCommandOptions options;
        options.showMessage = [this](QWidget* parent, MessageKind kind, const QString& text) {
            shown_.push_back({parent, kind, text});
        };
        options.today = [] { return QDate(2024, 3, 5); };
        options.temporaryFolder = temp_.path();
        options.dialogFolder = dialogFolder_.path();
        return PictureCommands(std::move(options), std::move(binding));
    }

    QString tempFile(const QString& name) const { return QDir(temp_.path()).filePath(name); }
    QString bmpPath() const { return tempFile("2024年3月5日"); }
    QString jpegPath() const { return tempFile("tmp2024年3月5日.jpg"); }
    QStringList tempEntries() const {
        return QDir(temp_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    void expectOneMessage(MessageKind kind, const QString& text) {
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_.front().kind, kind);
        EXPECT_EQ(shown_.front().text, text);
        EXPECT_EQ(shown_.front().parent, &window_);
    }

    QTemporaryDir temp_;
    QTemporaryDir dialogFolder_;
    QWidget window_;
    QLabel* tabControl_ = nullptr;
    std::vector<Shown> shown_;
};

TEST_F(PictureCommandsTest, CopyWritesBothFilesAndPutsThePictureOnTheClipboard) {
    // Success is the caller's to report (a status-bar line), not a box.
    EXPECT_TRUE(commands().copyPicture(tabControl_, &window_));
    EXPECT_TRUE(shown_.empty());

    const QByteArray bmp = contentsOf(bmpPath());
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bmp, "BMP").size(), tabControl_->size());
    const auto jpeg = vantrel_test::decodeJpeg(contentsOf(jpegPath()));
    ASSERT_TRUE(jpeg.ok);
    EXPECT_EQ(QSize(jpeg.width, jpeg.height), tabControl_->size());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), tabControl_->size());
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls().value(0).toLocalFile(), jpegPath());
}

TEST_F(PictureCommandsTest, CopyingAgainReusesTheSameTwoFiles) {
    PictureCommands copy = commands();
    copy.copyPicture(tabControl_, &window_);
    tabControl_->setFixedSize(200, 90);
    copy.copyPicture(tabControl_, &window_);
    EXPECT_EQ(tempEntries(), QStringList({"2024年3月5日", "tmp2024年3月5日.jpg"}));
    EXPECT_EQ(QImage(bmpPath(), "BMP").size(), QSize(200, 90));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(200, 90));
}

TEST_F(PictureCommandsTest, CopyReplacesLinksPlantedUnderTheFileNames) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath("victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ASSERT_TRUE(QFile::link(victim, bmpPath()));
    ASSERT_TRUE(QFile::link(victim, jpegPath()));

    EXPECT_TRUE(commands().copyPicture(tabControl_, &window_));
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(contentsOf(victim), "keep me");
    EXPECT_FALSE(QFileInfo(bmpPath()).isSymLink());
    EXPECT_FALSE(QFileInfo(jpegPath()).isSymLink());
    EXPECT_TRUE(vantrel_test::decodeJpeg(contentsOf(jpegPath())).ok);
}

TEST_F(PictureCommandsTest, CopyFailureNeverHandsOnAnEarlierPicture) {
    // A JPEG of an earlier copy is there, but the BMP cannot be written.
    QImage stale(10, 10, QImage::Format_RGB32);
    stale.fill(Qt::green);
    ASSERT_TRUE(writeJpeg(stale, jpegPath()));
    ASSERT_TRUE(QDir(temp_.path()).mkdir("2024年3月5日"));
    QGuiApplication::clipboard()->setText("before");

    EXPECT_FALSE(commands().copyPicture(tabControl_, &window_));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_.front().kind, MessageKind::Warning);
    EXPECT_TRUE(shown_.front().text.startsWith(texts::kCopyFailed)) << shown_.front().text.toStdString();
    EXPECT_GT(shown_.front().text.size(), texts::kCopyFailed.size());  // with the reason
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(PictureCommandsTest, CopyOfAnEmptyWidgetFails) {
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_FALSE(commands().copyPicture(&empty, &window_));
    EXPECT_FALSE(commands().copyPicture(nullptr, &window_));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].text, texts::kCopyFailed.toString());
    EXPECT_EQ(shown_[1].text, texts::kCopyFailed.toString());
    EXPECT_TRUE(tempEntries().isEmpty());
}

TEST_F(PictureCommandsTest, SaveOffersPngFirstWithTheSuggestedName) {
    QString dialogFolder, suggested;
    QStringList filters;
    QWidget* dialogParent = nullptr;
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        dialogFolder = dialog->directory().path();
        dialogParent = dialog->parentWidget();
        filters = dialog->nameFilters();
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        pressAcceptButton(dialog);
    });
    const QString returned = commands().savePicture(tabControl_, &window_, "奇门_拆补_2024-03-05_0507");

    const QString saved = QDir(dialogFolder_.path()).filePath("奇门_拆补_2024-03-05_0507.png");
    expectOneMessage(MessageKind::Information, "截图文件已保存到：" + saved);
    EXPECT_EQ(returned, saved);
    EXPECT_TRUE(contentsOf(saved).startsWith("\x89PNG"));
    EXPECT_EQ(QImage(saved, "PNG").size(), tabControl_->size());
    EXPECT_EQ(filters, QStringList({"PNG 图片(*.png)", "BMP 图片(*.bmp)"}));
    EXPECT_EQ(suggested, "奇门_拆补_2024-03-05_0507.png");
    EXPECT_EQ(dialogFolder, dialogFolder_.path());
    EXPECT_EQ(dialogParent, &window_);
}

TEST_F(PictureCommandsTest, SaveWritesTheFormatOfTheChosenType) {
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        typeFileName(dialog, "chart");
        pressAcceptButton(dialog);
    });
    const QString saved = commands().savePicture(tabControl_, &window_);
    EXPECT_EQ(saved, QDir(dialogFolder_.path()).filePath("chart.bmp"));
    EXPECT_TRUE(contentsOf(saved).startsWith("BM"));
    EXPECT_EQ(QImage(saved, "BMP").size(), tabControl_->size());
}

// The dialog starts where the last picture went, for as long as that folder
// can take files, and the folder can be handed in from stored settings.
TEST_F(PictureCommandsTest, SaveDialogStartsInTheLastFolderUsed) {
    QTemporaryDir other;
    PictureCommands save = commands();
    EXPECT_EQ(save.lastSaveFolder(), "");
    EXPECT_EQ(save.saveDialogFolder(), dialogFolder_.path());

    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        typeFileName(dialog, QDir(other.path()).filePath("first"));
        pressAcceptButton(dialog);
    });
    ASSERT_FALSE(save.savePicture(tabControl_, &window_).isEmpty());
    EXPECT_EQ(save.lastSaveFolder(), other.path());

    QString dialogFolder;
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        dialogFolder = dialog->directory().path();
        dialog->reject();
    });
    EXPECT_EQ(save.savePicture(tabControl_, &window_), "");
    EXPECT_EQ(dialogFolder, other.path());

    // A cancelled or failed save keeps the folder; one that is gone is skipped.
    EXPECT_EQ(save.lastSaveFolder(), other.path());
    save.setLastSaveFolder(QDir(other.path()).filePath("gone"));
    EXPECT_EQ(save.saveDialogFolder(), dialogFolder_.path());
    save.setLastSaveFolder(other.path());
    EXPECT_EQ(save.saveDialogFolder(), other.path());
}

TEST_F(PictureCommandsTest, SaveDialogStartsInThePicturesFolderNeverTheProgramFolder) {
    PictureCommandOptions options;
    PictureCommands save(options, builtLibrary());
    const QString folder = save.saveDialogFolder();
    EXPECT_NE(folder, QCoreApplication::applicationDirPath());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (QFileInfo(pictures).isDir() && QFileInfo(pictures).isWritable()) {
        EXPECT_EQ(folder, pictures);
    } else {
        EXPECT_EQ(folder, QDir::homePath());
    }
}

TEST_F(PictureCommandsTest, CancelledSaveWritesAndSaysNothing) {
    whenVisible<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    commands().savePicture(tabControl_, &window_);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(QDir(dialogFolder_.path()).isEmpty());
}

TEST_F(PictureCommandsTest, SaveThatCannotWriteNamesThePath) {
    const QString unreachable = QDir(dialogFolder_.path()).filePath("no-such-folder/chart");
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        typeFileName(dialog, unreachable);
        pressAcceptButton(dialog);
    });
    EXPECT_EQ(commands().savePicture(tabControl_, &window_), "");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_.front().kind, MessageKind::Warning);
    EXPECT_TRUE(shown_.front().text.startsWith("截图文件没能写入：" + unreachable + ".png\n"))
        << shown_.front().text.toStdString();
    EXPECT_FALSE(shown_.front().text.contains(texts::kSavedTo));
}

// A pipe (or a device) under the chosen name is not replaced by a file: the
// save is refused with a message naming the path.
TEST_F(PictureCommandsTest, SaveOntoAPipeIsRefusedAndThePipeStays) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no pipes in its folders";
#else
    const QString pipe = QDir(dialogFolder_.path()).filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        // The dialog asks whether to replace the existing name; the user agrees.
        whenVisible<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        typeFileName(dialog, "pipe.png");
        pressAcceptButton(dialog);
    });
    EXPECT_EQ(commands().savePicture(tabControl_, &window_), "");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_.front().kind, MessageKind::Warning);
    EXPECT_EQ(shown_.front().text, texts::saveFailed(pipe, texts::kTargetIsSpecialFile.toString()));
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
#endif
}

TEST_F(PictureCommandsTest, CopyTextPutsTheGridQmchartPrintsOnTheClipboard) {
    const chart::Chart chart = chart::computeChart({{2024, 3, 5, 5, 7}, chart::ChartMethod::ChaiBu});
    QGuiApplication::clipboard()->setText("before");
    EXPECT_TRUE(commands().copyChartText(chart, &window_));
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(printing::chartToText(chart)));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("2024年3月5日5时7分"));
}

#ifdef _WIN32
// Without a folder of its own given, the copy goes to the user's own folder
// in the user's temporary folder (%TEMP%).
TEST_F(PictureCommandsTest, CopyUsesTheUsersOwnTemporaryFolder) {
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMP");
    const QByteArray oldTemp = qgetenv("TEMP");
    qputenv("TMP", QDir::toNativeSeparators(temp.path()).toLocal8Bit());
    qputenv("TEMP", QDir::toNativeSeparators(temp.path()).toLocal8Bit());
    PictureCommandOptions options;
    options.showMessage = [this](QWidget* parent, MessageKind kind, const QString& text) {
        shown_.push_back({parent, kind, text});
    };
    options.today = [] { return QDate(2024, 3, 5); };
    const bool copied = PictureCommands(options, builtLibrary()).copyPicture(tabControl_, &window_);
    qputenv("TMP", oldTmp);
    qputenv("TEMP", oldTemp);

    EXPECT_TRUE(copied);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(QFileInfo(QDir(temp.path()).filePath("qmpan/tmp2024年3月5日.jpg")).isFile());
}
#else
// Without a folder of its own given, the copy goes to the user's own folder
// under the runtime folder, which no one else may enter.
TEST_F(PictureCommandsTest, CopyUsesTheUsersOwnTemporaryFolder) {
    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    PictureCommandOptions options;
    options.showMessage = [this](QWidget* parent, MessageKind kind, const QString& text) {
        shown_.push_back({parent, kind, text});
    };
    options.today = [] { return QDate(2024, 3, 5); };
    const bool copied = PictureCommands(options, builtLibrary()).copyPicture(tabControl_, &window_);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);

    EXPECT_TRUE(copied);
    EXPECT_TRUE(shown_.empty());
    const QString own = QDir(runtime.path()).filePath("qmpan");
    EXPECT_TRUE(QFileInfo(QDir(own).filePath("tmp2024年3月5日.jpg")).isFile());
    EXPECT_EQ(QFileInfo(own).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(PictureCommandsTest, CopyRefusesATemporaryFolderOthersMayEnter) {
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(
        shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    PictureCommandOptions options;
    options.showMessage = [this](QWidget* parent, MessageKind kind, const QString& text) {
        shown_.push_back({parent, kind, text});
    };
    options.temporaryFolder = shared.path();
    EXPECT_FALSE(PictureCommands(options, builtLibrary()).copyPicture(tabControl_, &window_));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_.front().text.contains(texts::kFolderOpenToOthers)) << shown_.front().text.toStdString();
    EXPECT_TRUE(QDir(shared.path()).isEmpty());
}
#endif

TEST_F(PictureCommandsTest, SaveOfAnEmptyWidgetSaysSoWithoutAskingForAName) {
    bool dialogShown = false;
    const QPointer<QTimer> watch = whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        dialogShown = true;
        dialog->reject();
    });
    QWidget empty;
    empty.resize(0, 0);
    commands().savePicture(&empty, &window_);
    delete watch.data();
    expectOneMessage(MessageKind::Warning, texts::kCaptureFailed.toString());
    EXPECT_FALSE(dialogShown);
}

TEST_F(PictureCommandsTest, MissingLibraryIsReportedAndNothingIsWritten) {
    QTemporaryDir empty;
    commands(VantrelBinding("libvantrel-absent.so", {empty.path()})).copyPicture(tabControl_, &window_);
    commands(VantrelBinding("libvantrel-absent.so", {empty.path()})).savePicture(tabControl_, &window_);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].kind, MessageKind::Warning);
    EXPECT_TRUE(shown_[0].text.contains("libvantrel-absent.so"));
    EXPECT_TRUE(shown_[0].text.contains("复制图像到剪辑板"));
    EXPECT_TRUE(shown_[1].text.contains("libvantrel-absent.so"));
    EXPECT_TRUE(shown_[1].text.contains("通用对话框"));
    EXPECT_TRUE(tempEntries().isEmpty());
}

TEST_F(PictureCommandsTest, MissingFunctionIsReportedWithTheLibraryFile) {
    const QFileInfo stub(VANTREL_STUB_PATH);
    commands(VantrelBinding(stub.fileName(), {stub.absolutePath()})).copyPicture(tabControl_, &window_);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, MessageKind::Warning);
    EXPECT_TRUE(shown_[0].text.contains(stub.fileName()));
    EXPECT_TRUE(shown_[0].text.contains("复制图像到剪辑板"));
    EXPECT_TRUE(tempEntries().isEmpty());
}

}  // namespace
}  // namespace qmexport
