// The main window's part in the case library: the 案例 menu, 保存为案例,
// the 案例库 page coming and going, and showing an opened case's chart.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "message_text.h"
#include "qmpan/case_difference_window.h"
#include "qmpan/case_form.h"
#include "qmpan/case_page.h"
#include "qmpan/case_store.h"
#include "qmpan/case_texts.h"
#include "qmpan/chart_page.h"
#include "qmpan/chart_session.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"
#include "qmpan/place_control.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

// The status bar names at most this many differing fields; the notice
// window lists them all.
constexpr std::size_t FieldsNamed = 3;

}  // namespace

void MainWindow::buildCaseMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("案例"));
    menu->setObjectName(qt(names::CaseMenu));
    const struct {
        names::Name name;
        const char* caption;
        QKeySequence keys;
        std::function<void()> run;
        bool separatorAfter;
    } entries[] = {
        {names::SaveCaseAction, "保存为案例…", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { saveAsCase(); }, false},
        {names::CaseLibraryAction, "案例库", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { showCasePage(); }, true},
        {names::ImportCasesAction, "导入案例…", {},
         [this] {
             showCasePage();
             casePage_->importCases();
         },
         false},
        {names::ExportAllCasesAction, "导出全部案例…", {},
         [this] {
             showCasePage();
             casePage_->exportAll();
         },
         false},
    };
    for (const auto& e : entries) {
        QAction* action = menu->addAction(qt(e.caption), this, e.run);
        action->setObjectName(qt(e.name));
        action->setShortcut(e.keys);
        if (e.separatorAfter) menu->addSeparator();
    }
}

void MainWindow::setCaseLibraryPath(const QString& path) { caseStore_->setPath(path); }

CaseDifferenceWindow* MainWindow::caseDifferenceWindow() const { return caseDifferences_.data(); }

void MainWindow::showCaseMessage(const QString& text) {
    statusBar()->showMessage(text.section(QLatin1Char('\n'), 0, 0), 10000);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("案例库"), wrappable(text), QMessageBox::Ok, this);
    box->setObjectName(qt(names::CaseMessage));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Opens the library if need be; a failure, or what opening found, is shown
// once, in a box that does not hold the program up.
bool MainWindow::ensureCaseLibrary() {
    const bool wasOpen = caseStore_->library() != nullptr;
    if (!caseStore_->open()) {
        if (caseStore_->foundOtherFile()) {
            askAboutOtherFile();
        } else {
            showCaseMessage(caseStore_->problem());
        }
        return false;
    }
    if (!wasOpen && !caseStore_->notice().isEmpty()) showCaseMessage(caseStore_->notice());
    return true;
}

// A file at the library's place that is no library (or whose first page is
// destroyed) is left alone unless the user says otherwise.
void MainWindow::askAboutOtherFile() {
    if (otherFileQuestion_) return;
    auto* box =
        new QMessageBox(QMessageBox::Question, QStringLiteral("案例库"),
                        caseStore_->problem() + QStringLiteral("\n\n可以把这个文件原样移到一旁，新建一个空的案例库；"
                                                               "也可以保持原样，本次运行中不使用案例库。"),
                        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("案例库问题"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* afresh = box->addButton(QStringLiteral("移到一旁并新建"), QMessageBox::AcceptRole);
    afresh->setObjectName(QStringLiteral("案例库_移到一旁并新建"));
    QPushButton* keep = box->addButton(QStringLiteral("保持原样"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("案例库_保持原样"));
    box->setDefaultButton(keep);
    connect(box, &QMessageBox::buttonClicked, this, [this, afresh](QAbstractButton* button) {
        if (button == afresh) {
            if (caseStore_->startAfresh()) {
                if (!caseStore_->notice().isEmpty()) showCaseMessage(caseStore_->notice());
            } else {
                showCaseMessage(caseStore_->problem());
            }
        } else {
            caseStore_->keepAsItIs();
            statusBar()->showMessage(QStringLiteral("案例库文件保持原样，本次运行中不使用案例库。"), 10000);
        }
    });
    otherFileQuestion_ = box;
    box->open();
}

void MainWindow::openCaseLibrary() { ensureCaseLibrary(); }

void MainWindow::showCasePage() {
    outerTabs_->setCurrentWidget(innerTabs_);
    innerTabs_->setCurrentWidget(casePage_);
}

// The page's deletes become final as soon as it is left.
void MainWindow::followCasePage() {
    const bool inFront = outerTabs_->currentWidget() == innerTabs_ && innerTabs_->currentWidget() == casePage_;
    if (inFront == casePageInFront_) return;
    casePageInFront_ = inFront;
    if (inFront) {
        casePage_->enter();
    } else {
        casePage_->leave();
    }
}

void MainWindow::saveAsCase() {
    if (refused(ChartCommand::SaveCase)) return;
    if (!ensureCaseLibrary()) return;
    const chart::ChartRequest& shown = *session_->request();
    cases::CaseDraft draft;
    draft.moment = shown.moment;
    draft.method = shown.method;
    draft.calendarMode = shown.calendarMode;
    draft.rules = shown.rules;
    auto* form = new CaseForm(caseStore_, draft, 0, this);
    connect(form, &CaseForm::saved, this, [this, form] {
        statusBar()->showMessage(QStringLiteral("已保存为案例“%1”。").arg(form->title()), 5000);
    });
    form->open();
}

void MainWindow::showCase(const cases::CaseRecord& record) {
    const cases::ChartCheck check = cases::recomputeCase(record);
    // The 历法 menu and the date page's place row follow the case, so that
    // the chart shown and the steps from it rest on the calendar and the
    // rules the case was saved with. Under the 北京时间 basis the place is not
    // read: the row keeps the one it has.
    const bool modeChanged = record.calendarMode != session_->calendarMode();
    PlaceControl* placeControl = datePage_->placeControl();
    place::TimeRules rules = record.rules;
    if (rules.basis == place::TimeBasis::Beijing) {
        const place::TimeRules row = placeControl->rules();
        rules.place = row.place;
        rules.daylightSaving = row.daylightSaving;
    }
    const bool rulesChanged = place::normalisedRules(rules) != place::normalisedRules(session_->rules());
    placeControl->setRules(rules);
    PlaceControl::storeRules(placeControl->rules());
    session_->show(chart::ChartRequest{record.moment, record.method, record.calendarMode, rules});
    showChartPage();

    const QString title = qt(record.title);
    QString status = QStringLiteral("案例“%1”：%2").arg(title, caseChartLine(record.moment, record.method, record.calendarMode));
    if (const QString line = caseRulesLine(record.rules); !line.isEmpty()) status += QStringLiteral("，") + line;
    if (modeChanged) status += QStringLiteral("；历法已改为%1").arg(calendarModeText(record.calendarMode));
    if (rulesChanged) status += QStringLiteral("；时间与地点已改为案例的设置");
    if (check.differences.empty()) {
        if (caseDifferences_) caseDifferences_->close();
        statusBar()->showMessage(status + QStringLiteral("；与保存时的盘相同。"), 10000);
        return;
    }
    QStringList fields;
    for (std::size_t i = 0; i < check.differences.size() && i < FieldsNamed; ++i) {
        fields << (check.differences[i].path.empty() ? QStringLiteral("整个盘") : qt(check.differences[i].path));
    }
    if (check.differences.size() > FieldsNamed) fields << QStringLiteral("…");
    statusBar()->showMessage(status + QStringLiteral("；与保存时的盘有 %1 处不同：%2")
                                          .arg(check.differences.size())
                                          .arg(fields.join(QStringLiteral("、"))));
    if (!caseDifferences_) caseDifferences_ = new CaseDifferenceWindow(this);
    caseDifferences_->showDifferences(title, check.differences);
    caseDifferences_->show();
    caseDifferences_->raise();
}

}  // namespace qmpan
