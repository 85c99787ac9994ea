#include "qmpan/program_start.h"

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
    mainWindow_->show();
}

}  // namespace qmpan
