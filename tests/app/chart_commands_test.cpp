// The commands that act on the chart shown: the steps at the first and last
// moment the program charts, the picture, text and case commands off the
// chart page, and the keys of the detail window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "qmdetail/palace_detail_window.h"
#include "qmexport/picture_commands.h"
#include "qmpan/case_form.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

// A shown window of type T, or nullptr.
template <class T>
T* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) return window;
    }
    return nullptr;
}

class ChartCommandsTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<qmpan::MainWindow>();
        window->setCaseLibraryPath(folder.filePath(QStringLiteral("cases.sqlite")));
        window->setClock([] { return beijingTime(QDate(2024, 3, 5), QTime(5, 7)); });
        // Without the clipboard library the picture commands report each
        // try: every report is one command run.
        qmexport::PictureCommandOptions options;
        options.showMessage = [this](QWidget*, qmexport::MessageKind, const QString& text) { pictureTries.push_back(text); };
        options.temporaryFolder = folder.path();
        window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
            options, qmexport::VantrelBinding(QStringLiteral("no-such-vantrel-library"), {QDir::tempPath()})));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<qmpan::CaseForm*>(widget)) widget->close();
        }
        if (window) window->close();
    }

    void draw(const CivilMoment& m, ChartMethod method = ChartMethod::ChaiBu) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), qmpan::methodButtonName(method));
    }
    void key(QKeyCombination keys, QWidget* to = nullptr) {
        QTest::keySequence(to ? to : window.get(), QKeySequence(keys));
    }
    CivilMoment shownMoment() const { return window->chartPage()->shownChart()->header.moment; }
    QString status() const { return window->statusBar()->currentMessage(); }
    QPushButton* button(names::Name name) const { return named<QPushButton>(window->chartPage(), name); }
    void showChartPage() {
        named<QTabWidget>(window.get(), names::OuterTabs)->setCurrentIndex(0);
        named<QTabWidget>(window.get(), names::InnerTabs)->setCurrentIndex(1);
    }

    QTemporaryDir folder;
    std::unique_ptr<qmpan::MainWindow> window;
    std::vector<QString> pictureTries;
};

struct Limit {
    const char* what;
    CivilMoment at;
    bool forward;        // the step that would leave the years
    const char* year;    // the limit the tooltip names
};
void PrintTo(const Limit& c, std::ostream* out) { *out << c.what; }

class StepLimitTest : public ChartCommandsTest, public ::testing::WithParamInterface<Limit> {};

// A step that would leave the years charted is disabled and says why; its
// key says so in the status bar and draws nothing. The other step goes on.
TEST_P(StepLimitTest, IsDisabledAndSaysWhy) {
    const Limit& c = GetParam();
    draw(c.at);
    QPushButton* blocked = button(c.forward ? names::NextButton : names::PreviousButton);
    QPushButton* open = button(c.forward ? names::PreviousButton : names::NextButton);
    ASSERT_TRUE(blocked && open);
    EXPECT_FALSE(blocked->isEnabled());
    EXPECT_TRUE(blocked->toolTip().contains(QString::fromUtf8(c.year))) << blocked->toolTip().toStdString();
    EXPECT_TRUE(open->isEnabled());

    window->statusBar()->clearMessage();
    key(c.forward ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(shownMoment(), c.at);
    EXPECT_EQ(status(), blocked->toolTip());

    // A step the other way is possible, and then this one again.
    key(c.forward ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_NE(shownMoment(), c.at);
    EXPECT_TRUE(blocked->isEnabled());
    EXPECT_FALSE(blocked->toolTip().contains(QString::fromUtf8(c.year)));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StepLimitTest,
    ::testing::Values(Limit{"the first moment", {100, 1, 1, 0, 0}, false, "100年"},
                      Limit{"the first two hours", {100, 1, 1, 1, 59}, false, "100年"},
                      Limit{"the last two hours begin", {9999, 12, 31, 22, 0}, true, "9999年"},
                      Limit{"the last moment", {9999, 12, 31, 23, 59}, true, "9999年"}));

TEST_F(ChartCommandsTest, AStepOntoTheFirstMomentDisablesTheNextStepBack) {
    draw({100, 1, 1, 2, 0});
    EXPECT_TRUE(button(names::PreviousButton)->isEnabled());
    key(Qt::Key_Left);
    EXPECT_EQ(shownMoment(), (CivilMoment{100, 1, 1, 0, 0}));
    EXPECT_FALSE(button(names::PreviousButton)->isEnabled());
}

struct Elsewhere {
    const char* what;
    std::function<void(ChartCommandsTest&)> go;
};
void PrintTo(const Elsewhere& c, std::ostream* out) { *out << c.what; }

class OffTheChartTest : public ChartCommandsTest, public ::testing::WithParamInterface<Elsewhere> {};

// Copying, saving and keeping a case act on the chart on screen: on a page
// without it they do nothing, and their menu entry is disabled.
TEST_P(OffTheChartTest, ChartCommandsDoNothing) {
    const CivilMoment moment{2024, 3, 5, 14, 7};
    draw(moment);
    GetParam().go(*this);
    QApplication::processEvents();

    QAction* saveCase = named<QAction>(window.get(), names::SaveCaseAction);
    ASSERT_NE(saveCase, nullptr);
    EXPECT_FALSE(saveCase->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_C,
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_C}) {
        key(keys);
    }
    EXPECT_EQ(shownWindow<qmpan::CaseForm>(), nullptr);
    EXPECT_TRUE(pictureTries.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Back on the chart page they act on the chart again.
    showChartPage();
    EXPECT_TRUE(saveCase->isEnabled());
    key(Qt::CTRL | Qt::Key_D);
    qmpan::CaseForm* form = shownWindow<qmpan::CaseForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(labelText(form, names::CaseFormChart), "拆补 2024-03-05 14:07（天文精确）");
    form->close();
    key(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(pictureTries.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OffTheChartTest,
    ::testing::Values(Elsewhere{"the 天乙 introduction after 天乙起局",
                                [](ChartCommandsTest& test) {
                                    press(test.window.get(), qmpan::methodButtonName(ChartMethod::TianYi));
                                    ASSERT_EQ(named<QTabWidget>(test.window.get(), names::OuterTabs)->currentIndex(), 1);
                                }},
                      Elsewhere{"the date page", [](ChartCommandsTest& test) { press(test.window.get(), names::BackButton); }},
                      Elsewhere{"the case library", [](ChartCommandsTest& test) { test.window->showCasePage(); }},
                      Elsewhere{"the about page", [](ChartCommandsTest& test) { press(test.window.get(), names::AboutButton); }}));

TEST_F(ChartCommandsTest, BeforeTheFirstChartTheChartPageOffersNothingToCopyOrSave) {
    showChartPage();
    for (names::Name name : {names::CopyPictureButton, names::SavePictureButton, names::CopyTextButton,
                             names::SaveCaseButton}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    key(Qt::CTRL | Qt::Key_C);
    EXPECT_TRUE(pictureTries.empty());
    draw({2024, 3, 5, 14, 7});
    for (names::Name name : {names::CopyPictureButton, names::SavePictureButton, names::CopyTextButton,
                             names::SaveCaseButton}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    }
}

// The detail window opened by a double click has the focus; the keys of the
// chart act from it on the main window's chart.
class DetailKeysTest : public ChartCommandsTest {
protected:
    void SetUp() override {
        ChartCommandsTest::SetUp();
        draw({2024, 3, 5, 14, 7});
        sendDoubleClick(named<QWidget>(window.get(), names::palaceFrame("震")));
        detail = window->detailWindow();
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == detail; }));
        tabs = named<QTabWidget>(detail, names::DetailTabs);
        ASSERT_NE(tabs, nullptr);
    }
    // A key pressed where the detail window's focus is.
    void detailKey(QKeyCombination keys) {
        QWidget* focus = QApplication::focusWidget();
        key(keys, focus && focus->window() == detail ? focus : detail);
    }

    qmdetail::PalaceDetailWindow* detail = nullptr;
    QTabWidget* tabs = nullptr;
};

TEST_F(DetailKeysTest, ArrowsStepTheMainWindowsChart) {
    detailKey(Qt::Key_Right);
    EXPECT_EQ(shownMoment(), (CivilMoment{2024, 3, 5, 16, 7}));
    EXPECT_TRUE(labelText(detail, names::DetailCaption).find("16时7分") != std::string::npos);
    detailKey(Qt::Key_Left);
    detailKey(Qt::Key_Left);
    EXPECT_EQ(shownMoment(), (CivilMoment{2024, 3, 5, 12, 7}));
    EXPECT_EQ(QApplication::activeWindow(), detail);
}

TEST_F(DetailKeysTest, CtrlSSavesAndCtrlDKeepsTheMainWindowsChart) {
    detailKey(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(pictureTries.size(), 1u);
    detailKey(Qt::CTRL | Qt::Key_D);
    qmpan::CaseForm* form = shownWindow<qmpan::CaseForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(labelText(form, names::CaseFormChart), "拆补 2024-03-05 14:07（天文精确）");
}

TEST_F(DetailKeysTest, PagesSwitchWithCtrlPageKeysAndTheMouse) {
    ASSERT_EQ(tabs->currentIndex(), 0);
    detailKey(Qt::CTRL | Qt::Key_PageDown);
    EXPECT_EQ(tabs->currentIndex(), 1);
    detailKey(Qt::CTRL | Qt::Key_PageDown);
    EXPECT_EQ(tabs->currentIndex(), 2);
    detailKey(Qt::CTRL | Qt::Key_PageUp);
    EXPECT_EQ(tabs->currentIndex(), 1);
    detailKey(Qt::CTRL | Qt::Key_PageUp);
    detailKey(Qt::CTRL | Qt::Key_PageUp);  // from the first page round to the last
    EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1);
    detailKey(Qt::CTRL | Qt::Key_PageDown);
    EXPECT_EQ(tabs->currentIndex(), 0);

    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    // The keys still step the chart after a click on a tab.
    detailKey(Qt::Key_Right);
    EXPECT_EQ(shownMoment(), (CivilMoment{2024, 3, 5, 16, 7}));
}

TEST_F(DetailKeysTest, CtrlCCopiesTheSelectedNoteElseThePicture) {
    tabs->setCurrentIndex(4);
    auto* note = named<QLabel>(detail, names::DetailNotes[4]);
    ASSERT_NE(note, nullptr);
    ASSERT_GE(note->text().size(), 6);
    note->setSelection(2, 4);
    ASSERT_TRUE(note->hasSelectedText());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    detailKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), note->text().mid(2, 4));
    EXPECT_TRUE(pictureTries.empty());

    note->setSelection(0, 0);
    ASSERT_FALSE(note->hasSelectedText());
    detailKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(pictureTries.size(), 1u);
}

}  // namespace
