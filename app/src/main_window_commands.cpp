// The main window's commands that act on the chart shown (← →, Ctrl+C,
// Ctrl+S, Ctrl+Shift+C, Ctrl+D): each acts only while it can, and otherwise
// its key says why in the status bar. They reach the detail window too,
// whose own keys turn its pages and copy its selected text.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

#include "calendar/date_check.h"
#include "qmdetail/palace_detail_window.h"
#include "qmpan/chart_page.h"
#include "qmpan/chart_session.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/moment_step.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

bool isStep(ChartCommand command) { return command == ChartCommand::Previous || command == ChartCommand::Next; }

QString commandName(ChartCommand command) {
    switch (command) {
        case ChartCommand::CopyPicture: return QStringLiteral("复制图片");
        case ChartCommand::SavePicture: return QStringLiteral("截图保存");
        case ChartCommand::CopyText: return QStringLiteral("复制文字");
        case ChartCommand::SaveCase: return QStringLiteral("保存为案例");
        case ChartCommand::Previous: return QStringLiteral("前一局");
        case ChartCommand::Next: return QStringLiteral("后一局");
    }
    return {};
}

}  // namespace

void MainWindow::buildChartCommands() {
    const struct {
        ChartCommand command;
        QKeySequence keys;
        void (MainWindow::*run)();
    } table[] = {
        {ChartCommand::Previous, QKeySequence(Qt::Key_Left), &MainWindow::previousChart},
        {ChartCommand::Next, QKeySequence(Qt::Key_Right), &MainWindow::nextChart},
        {ChartCommand::CopyPicture, QKeySequence(Qt::CTRL | Qt::Key_C), &MainWindow::copyPicture},
        {ChartCommand::SavePicture, QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::savePicture},
        {ChartCommand::CopyText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &MainWindow::copyChartText},
    };
    for (const auto& entry : table) {
        auto* run = new QAction(this);
        run->setShortcut(entry.keys);
        connect(run, &QAction::triggered, this, entry.run);
        addAction(run);
        keys(entry.command).run = run;
    }
    // 保存为案例 runs from the 案例 menu, whose entry carries Ctrl+D.
    keys(ChartCommand::SaveCase).run = menuBar()->findChild<QAction*>(qt(names::SaveCaseAction));

    for (const ChartCommand command : ChartCommands) {
        CommandKeys& k = keys(command);
        k.refuse = new QAction(this);
        k.refuse->setShortcut(k.run->shortcut());
        connect(k.refuse, &QAction::triggered, this, [this, command] {
            statusBar()->showMessage(keys(command).refusal, StatusMessageTime);
        });
        addAction(k.refuse);
    }
    connect(innerTabs_, &QTabWidget::currentChanged, this, &MainWindow::updateChartCommands);
    connect(outerTabs_, &QTabWidget::currentChanged, this, &MainWindow::updateChartCommands);
    connect(chartPage_, &ChartPage::commandRequested, this, [this](ChartCommand command) {
        keys(command).run->trigger();
    });
    updateChartCommands();
}

bool MainWindow::chartPageInFront() const {
    return outerTabs_->currentIndex() == QimenPage && innerTabs_->currentIndex() == ChartTab;
}

QString MainWindow::stepRefusal(int hours) const {
    const calendar::YearSpan years = calendar::SupportedYears;
    return (hours < 0 ? QStringLiteral("前一局在%1年以前，排不了：只能排%1年至%2年的盘。")
                      : QStringLiteral("后一局在%2年以后，排不了：只能排%1年至%2年的盘。"))
        .arg(years.first)
        .arg(years.last);
}

// Why a command cannot act now; empty when it can. The steps act on the
// chart page, from the chart shown or, before the first chart, from the
// boxes; the others act on the chart on screen.
QString MainWindow::refusalOf(ChartCommand command) const {
    if (isStep(command)) {
        if (!chartPageInFront()) return QStringLiteral("只在排盘页上翻局。");
        const int hours = command == ChartCommand::Next ? 2 : -2;
        const std::optional<calendar::CivilMoment> from =
            session_->request() ? std::optional(session_->request()->moment) : datePage_->entry().moment;
        // A date that does not exist is reported by the step itself.
        if (!from || stepWithinYears(*from, hours)) return {};
        return stepRefusal(hours);
    }
    if (!session_->hasChart()) return QStringLiteral("还没有排盘：先排出一个盘，再%1。").arg(commandName(command));
    if (!chartPageInFront()) return QStringLiteral("这一页上没有盘：回到排盘页，再%1。").arg(commandName(command));
    return {};
}

// Called by each command before it acts: false when it may act, else it
// says why in the status bar.
bool MainWindow::refused(ChartCommand command) {
    const QString why = refusalOf(command);
    if (why.isEmpty()) return false;
    statusBar()->showMessage(why, StatusMessageTime);
    return true;
}

// Off the chart page the steps are silent, as the arrow keys have other
// work there; the other commands say why they do nothing.
void MainWindow::updateChartCommands() {
    for (const ChartCommand command : ChartCommands) {
        CommandKeys& k = keys(command);
        if (!k.run || !k.refuse) continue;
        k.refusal = refusalOf(command);
        const bool can = k.refusal.isEmpty();
        k.run->setEnabled(can);
        k.refuse->setEnabled(!can && (!isStep(command) || chartPageInFront()));
        chartPage_->setCommandState(command, can, k.refusal);
    }
}

// The detail window takes the chart's keys: its arrows step the chart of
// the main window, Ctrl+S saves its picture, Ctrl+Shift+C copies it as
// text, Ctrl+D keeps it as a case. Ctrl+C copies the note text selected in
// the window, or else the chart's picture; Ctrl+PgUp and Ctrl+PgDn turn its
// pages.
void MainWindow::attachChartKeys(QWidget* window) {
    for (const ChartCommand command : {ChartCommand::Previous, ChartCommand::Next, ChartCommand::SavePicture,
                                       ChartCommand::CopyText, ChartCommand::SaveCase}) {
        window->addAction(keys(command).run);
        window->addAction(keys(command).refuse);
    }
    const auto windowKey = [window](const QKeySequence& sequence, std::function<void()> run) {
        auto* action = new QAction(window);
        action->setShortcut(sequence);
        connect(action, &QAction::triggered, window, std::move(run));
        window->addAction(action);
    };
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyFromDetail(); });
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { turnDetailPage(1); });
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { turnDetailPage(-1); });
}

void MainWindow::copyFromDetail() {
    if (!detail_) return;
    // The note with the focus first, then any note whose text is selected.
    QList<QLabel*> notes = detail_->findChildren<QLabel*>();
    if (auto* focused = qobject_cast<QLabel*>(detail_->focusWidget())) notes.prepend(focused);
    for (const QLabel* note : notes) {
        if (!note->hasSelectedText()) continue;
        QGuiApplication::clipboard()->setText(note->selectedText());
        statusBar()->showMessage(QStringLiteral("已复制所选的文字。"), StatusMessageTime);
        return;
    }
    copyPicture();
}

void MainWindow::turnDetailPage(int by) {
    if (!detail_) return;
    auto* pages = detail_->findChild<QTabWidget*>(qt(names::DetailTabs));
    if (!pages || pages->count() == 0) return;
    pages->setCurrentIndex((pages->currentIndex() + by + pages->count()) % pages->count());
}

}  // namespace qmpan
