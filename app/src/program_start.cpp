#include "qmpan/program_start.h"

#include <QTimer>

#include "qmpan/main_window.h"
#include "qmpan/splash_window.h"

namespace qmpan {

ProgramStart::ProgramStart(QObject* parent) : QObject(parent), splash_(new SplashWindow()) {
    connect(splash_, &SplashWindow::finished, this, &ProgramStart::openMainWindow);
}

ProgramStart::~ProgramStart() {
    delete mainWindow_.data();
    // The splash stays hidden, not destroyed, until the program ends.
    delete splash_;
}

void ProgramStart::begin() { splash_->show(); }

void ProgramStart::openMainWindow() {
    if (mainWindow_) return;
    mainWindow_ = new MainWindow();
    connect(mainWindow_, &MainWindow::closing, this, &ProgramStart::finished);
    mainWindow_->setCaseLibraryPath(caseLibraryPath_);
    mainWindow_->show();
    // Once the window is up, so that a message about the library has a window to stand on.
    QTimer::singleShot(0, mainWindow_, &MainWindow::openCaseLibrary);
}

}  // namespace qmpan
