// Runs the tests inside one QApplication on Qt's offscreen platform, whose
// one screen is given the size of a small desktop, 800 × 600. The program's
// settings go to a scratch folder and start empty in every test; its data
// folder is a scratch folder as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include "place/zone.h"
#endif

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says so whenever a window asks for something only a
// real desktop does; those notes say nothing about the program.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { QSettings().clear(); }
};

// The offscreen platform's screen, 800 × 600 at 96 dpi, in the form of its
// configuration file.
constexpr char SmallScreen[] = R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600,
                                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // In the working folder, so that the file has a path without a drive.
    QTemporaryDir platformFolder(QDir::current().filePath(QStringLiteral("qpa-screen-XXXXXX")));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screens(platformFolder.filePath(QStringLiteral("screens.json")));
        if (screens.open(QIODevice::WriteOnly) && screens.write(SmallScreen) > 0) {
            screens.close();
            // Relative to the working folder: the platform's options are
            // split at colons, and a Windows path has one after its drive.
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" + QDir::current().relativeFilePath(screens.fileName()).toLocal8Bit());
        }
    }
    previousHandler = qInstallMessageHandler(quietPlatformNotes);
    // The user's data folder, where the default case library lives, is a
    // scratch folder too.
    QTemporaryDir dataFolder;
    qputenv("XDG_DATA_HOME", dataFolder.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("qmpan-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("app_tests"));
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
#ifdef Q_OS_WIN
    // The build's copy of the time-zone database, beside the test program.
    place::useZoneDataBesideProgram();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
