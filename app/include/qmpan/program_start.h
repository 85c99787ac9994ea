#pragma once
// The start of the program: the splash runs its animation, then hides and
// opens the main window, which then opens the case library. Closing the main
// window ends the program.

#include <QObject>
#include <QPointer>
#include <QString>

// QPointer reads the pointer it guards as a MainWindow, inline below.
#include "qmpan/main_window.h"

namespace qmpan {

class SplashWindow;

class ProgramStart : public QObject {
    Q_OBJECT

public:
    explicit ProgramStart(QObject* parent = nullptr);
    ~ProgramStart() override;

    // The case library the main window opens; empty for the default one.
    void setCaseLibraryPath(const QString& path) { caseLibraryPath_ = path; }

    // Shows the splash; its timer drives the rest.
    void begin();

    SplashWindow* splash() const { return splash_; }
    // The main window once the splash has ended, else nullptr.
    MainWindow* mainWindow() const { return mainWindow_.data(); }

signals:
    // The user closed the main window: the program should end.
    void finished();

private:
    void openMainWindow();

    SplashWindow* splash_ = nullptr;
    QPointer<MainWindow> mainWindow_;
    QString caseLibraryPath_;
};

}  // namespace qmpan
