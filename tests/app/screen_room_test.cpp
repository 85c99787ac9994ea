// On a screen of 800 × 600 (the offscreen platform's), every dialog opens
// whole on the screen, at least as large as its contents need, and long
// messages wrap inside their labels instead of running past them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "gui_test_support.h"
#include "qmdetail/palace_detail_window.h"
#include "qmexport/picture_commands.h"
#include "qmpan/case_difference_window.h"
#include "qmpan/case_form.h"
#include "qmpan/case_page.h"
#include "qmpan/case_store.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"
#include "qmpan/program_settings.h"
#include "qmpan/search_dialog.h"
#include "window_driver.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;

const QRect Screen(0, 0, 800, 600);

// The dialog lies whole on the screen and has the room its contents ask for.
void expectFits(const QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible()) << dialog->objectName().toStdString();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(Screen.contains(frame)) << dialog->objectName().toStdString() << " at " << frame.x() << ","
                                        << frame.y() << " " << frame.width() << "×" << frame.height();
    const QSize needed = dialog->minimumSizeHint();
    EXPECT_GE(dialog->width(), needed.width()) << dialog->objectName().toStdString();
    EXPECT_GE(dialog->height(), needed.height()) << dialog->objectName().toStdString();
}

// A label shows the whole of its text inside its own width, and inside the
// window it is on.
void expectWrapsInside(const QLabel* label) {
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisible());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_LE(label->minimumSizeHint().width(), label->width()) << label->text().toStdString();
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    EXPECT_TRUE(label->window()->rect().contains(inWindow)) << label->text().toStdString();
}

class ScreenRoomTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), Screen);
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<qmpan::MainWindow>();
        window->setCaseLibraryPath(folder.filePath(QStringLiteral("cases.sqlite")));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != window.get() && widget->isVisible() && widget->isWindow()) widget->close();
        }
        if (window) window->close();
    }
    void draw(const CivilMoment& m) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), qmpan::methodButtonName(chart::ChartMethod::ChaiBu));
    }
    qmpan::SearchDialog* openSearch() {
        named<QAction>(window.get(), names::SearchAction)->trigger();
        QApplication::processEvents();
        return window->searchDialog();
    }

    QTemporaryDir folder;
    std::unique_ptr<qmpan::MainWindow> window;
};

// Twelve conditions, more than the dialog has room for at this size.
const QStringList TwelveClauses = {"开门@坤", "值符@坤",  "not 空@坤",  "no 伏吟",   "天心@乾",   "not 马@坎",
                                   "生门@艮", "not 门迫@离", "休门@坎", "not 入墓@坤", "天遁@日干", "not 白虎@兑"};

// Enough room for the results to be read: several rows, and the status line
// under them on the screen.
void expectResultsInSight(qmpan::SearchDialog* d) {
    const auto* results = named<QTreeWidget>(d, names::SearchResults);
    ASSERT_NE(results, nullptr);
    EXPECT_GE(results->viewport()->height(), 6 * results->fontMetrics().lineSpacing());
    const auto* status = named<QLabel>(d, names::SearchStatus);
    const QRect onScreen(status->mapToGlobal(QPoint(0, 0)), status->size());
    EXPECT_TRUE(Screen.contains(onScreen)) << onScreen.y() << " + " << onScreen.height();
}

class SearchDialogRoomTest : public ScreenRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(SearchDialogRoomTest, ConditionsScrollAndTheResultsStayInSight) {
    qmpan::settings::setSearchClauses(TwelveClauses.mid(0, GetParam()));
    qmpan::SearchDialog* d = openSearch();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->condition().size(), static_cast<std::size_t>(GetParam()));
    expectFits(d);
    expectResultsInSight(d);

    // Rows added in the dialog scroll as well, and each one added comes
    // into sight, so that the click is seen to have done something.
    for (int i = 0; i < 4; ++i) {
        press(d, names::SearchAddRow);
        const QList<QWidget*> rows = named<QWidget>(d, names::SearchRows)->findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(rows.isEmpty());
        const QWidget* added = rows.back();
        EXPECT_TRUE(QTest::qWaitFor([&] { return added->visibleRegion().boundingRect() == added->rect(); }, 500))
            << "row " << rows.size() << " of " << GetParam() + i + 1 << " is out of sight";
    }
    QApplication::processEvents();
    expectFits(d);
    expectResultsInSight(d);
}

INSTANTIATE_TEST_SUITE_P(Conditions, SearchDialogRoomTest, ::testing::Values(4, 8, 12));

TEST_F(ScreenRoomTest, TheCaseFormAndTheDetailWindowFit) {
    draw({2024, 3, 5, 14, 7});
    sendDoubleClick(named<QWidget>(window.get(), names::palaceFrame("坤")));
    expectFits(window->detailWindow());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QWidget* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<qmpan::CaseForm*>(widget) && widget->isVisible()) form = widget;
    }
    expectFits(form);
}

TEST_F(ScreenRoomTest, TheCaseDifferenceNoticeFits) {
    std::vector<cases::FieldDifference> differences;
    for (int i = 0; i < 40; ++i) {
        differences.push_back({"/palaces/坎/field" + std::to_string(i), "stored", "current"});
    }
    auto* notice = new qmpan::CaseDifferenceWindow(window.get());
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->showDifferences(QString(300, QLatin1Char('x')), differences);
    notice->show();
    QApplication::processEvents();
    expectFits(notice);
    expectWrapsInside(named<QLabel>(notice, names::CaseDifferenceSummary));
}

TEST_F(ScreenRoomTest, TheCaseLibraryMessageFits) {
    window->setCaseLibraryPath(folder.filePath(QStringLiteral("no-such-folder/") + QString(120, QLatin1Char('y')) +
                                               QStringLiteral("/cases.sqlite")));
    window->openCaseLibrary();
    QApplication::processEvents();
    QWidget* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == qmpan::qt(names::CaseMessage) && widget->isVisible()) box = widget;
    }
    expectFits(box);
}

// The file dialogs and message boxes are modal: they are looked at while
// they wait for an answer.
TEST_F(ScreenRoomTest, TheFileDialogsAndPictureMessagesFit) {
    qmexport::PictureCommandOptions options;
    options.dialogFolder = folder.path();
    const QFileInfo library(QStringLiteral(VANTREL_LIBRARY_PATH));
    window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
        options, qmexport::VantrelBinding(library.fileName(), {library.absolutePath()})));
    draw({2024, 3, 5, 14, 7});
    bool seen = false;
    vantrel_test::whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        QApplication::processEvents();
        expectFits(dialog);
        seen = true;
        dialog->reject();
    });
    press(window.get(), names::SavePictureButton);
    EXPECT_TRUE(seen);

    // A copy that fails says so in a box.
    window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
        qmexport::PictureCommandOptions{},
        qmexport::VantrelBinding(QStringLiteral("no-such-vantrel-library"), {QDir::tempPath()})));
    seen = false;
    vantrel_test::whenVisible<QMessageBox>([&](QMessageBox* box) {
        QApplication::processEvents();
        expectFits(box);
        seen = true;
        box->accept();
    });
    press(window.get(), names::CopyPictureButton);
    EXPECT_TRUE(seen);

    // The case library's export asks for its file.
    ASSERT_TRUE(window->caseStore()->open());
    cases::CaseDraft draft;
    draft.title = "问财";
    ASSERT_TRUE(window->caseStore()->library()->addCase(draft));
    window->caseStore()->noteChange();
    window->showCasePage();
    seen = false;
    vantrel_test::whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        QApplication::processEvents();
        expectFits(dialog);
        seen = true;
        dialog->reject();
    });
    window->casePage()->exportAll();
    EXPECT_TRUE(seen);
}

// 300 digits pasted into the year box: the message quotes them and wraps.
TEST_F(ScreenRoomTest, TheDateMessageWrapsInsideItsLabel) {
    QLineEdit* year = window->datePage()->box(qmpan::DateField::Year)->lineEdit();
    year->setFocus();
    QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('9')));
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(year->text().size(), 300);
    press(window.get(), qmpan::methodButtonName(chart::ChartMethod::ChaiBu));
    QApplication::processEvents();
    ASSERT_FALSE(window->datePage()->problemText().isEmpty());
    expectWrapsInside(named<QLabel>(window.get(), names::DateProblem));
    EXPECT_LE(window->minimumSizeHint().width(), Screen.width());
    EXPECT_TRUE(Screen.contains(window->frameGeometry()));
}

TEST_F(ScreenRoomTest, TheCaseFormsMessageWrapsInsideItsLabel) {
    draw({2024, 3, 5, 14, 7});
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
    qmpan::CaseForm* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<qmpan::CaseForm*>(widget); f && f->isVisible()) form = f;
    }
    ASSERT_NE(form, nullptr);
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("问财"));
    named<QLineEdit>(form, names::CaseOutcomeDate)->setText(QString(300, QLatin1Char('7')));
    press(form, names::CaseFormSave);
    QApplication::processEvents();
    ASSERT_FALSE(form->problemText().isEmpty());
    expectWrapsInside(named<QLabel>(form, names::CaseFormProblem));
    expectFits(form);
}

TEST_F(ScreenRoomTest, TheCaseLibrarysNoticeWrapsInsideItsLabel) {
    ASSERT_TRUE(window->caseStore()->open());
    cases::CaseDraft draft;
    draft.title = "问财";
    ASSERT_TRUE(window->caseStore()->library()->addCase(draft));
    window->caseStore()->noteChange();
    window->showCasePage();
    const QString file = QDir(folder.path()).filePath(QString(200, QLatin1Char('z')) + QStringLiteral(".json"));
    window->casePage()->setFileChooser([&](QWidget*, qmpan::CasePage::FileQuestion, const QString&) { return file; });
    window->casePage()->exportAll();
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(window->casePage()->noticeText().contains(QStringLiteral("导出")));
    expectWrapsInside(named<QLabel>(window.get(), names::CaseNotice));
}

}  // namespace
