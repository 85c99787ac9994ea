// The program as it is used many times a day: dates that do not exist,
// 现在, the keyboard, remembered settings, the calendar menu, the info box,
// and Qt's Chinese dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/methods.h"
#include "ganzhi/lookups.h"
#include "gui_test_support.h"
#include "interpret/notes.h"
#include "qmexport/export_texts.h"
#include "qmexport/file_writes.h"
#include "qmexport/picture_commands.h"
#include "qmpan/chart_page.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/palace_view.h"
#include "qmpan/qt_translations.h"
#include "window_driver.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

// Given in UTC: 现在 reads it in Beijing time, 2024-03-05 05:07.
const QDateTime FixedNow(QDate(2024, 3, 4), QTime(21, 7, 42), QTimeZone::utc());

class DailyUseTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        window = std::make_unique<qmpan::MainWindow>();
        window->setClock([] { return FixedNow; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Closes the window as the user does, then opens a new one on the same
    // settings.
    void reopen() {
        window->close();
        window.reset();
        open();
    }

    QTabWidget* inner() const { return named<QTabWidget>(window.get(), names::InnerTabs); }
    void draw(const CivilMoment& m, ChartMethod method = ChartMethod::ChaiBu) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), qmpan::methodButtonName(method));
    }
    void key(QKeyCombination keys) { QTest::keySequence(window.get(), QKeySequence(keys)); }
    QAction* menuAction(names::Name menu, const char* text) const {
        QMenu* found = window->menuBar()->findChild<QMenu*>(qs(menu));
        if (!found) return nullptr;
        for (QAction* action : found->actions()) {
            if (action->text() == QString::fromUtf8(text)) return action;
        }
        return nullptr;
    }
    // The box holding the keyboard focus, or its name when it is no box.
    QString focusedBox() const {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return QStringLiteral("<none>");
        if (auto* box = qobject_cast<QComboBox*>(focus->parentWidget())) return box->objectName();
        return focus->objectName();
    }

    std::unique_ptr<qmpan::MainWindow> window;
};

struct BadDate {
    const char* what;
    std::array<const char16_t*, 5> texts;
    names::Name box;
    const char16_t* problem;
};
void PrintTo(const BadDate& c, std::ostream* out) { *out << c.what; }

class BadDateTest : public DailyUseTest, public ::testing::WithParamInterface<BadDate> {};

TEST_P(BadDateTest, DrawsNothingSaysWhyAndFocusesTheBox) {
    const CivilMoment first{2024, 3, 5, 14, 7};
    draw(first);
    const chart::Chart drawn = *window->chartPage()->shownChart();
    const BadDate& c = GetParam();
    inner()->setCurrentIndex(0);
    setBoxes(window.get(), QString::fromUtf16(c.texts[0]), QString::fromUtf16(c.texts[1]),
             QString::fromUtf16(c.texts[2]), QString::fromUtf16(c.texts[3]), QString::fromUtf16(c.texts[4]));
    press(window.get(), qmpan::methodButtonName(ChartMethod::YinPan));
    EXPECT_EQ(inner()->currentIndex(), 0);
    EXPECT_EQ(window->datePage()->problemText(), QString::fromUtf16(c.problem));
    EXPECT_TRUE(named<QLabel>(window.get(), names::DateProblem)->isVisible());
    EXPECT_EQ(focusedBox(), qs(c.box));
    // The chart shown stays as it was, and the boxes keep what was typed.
    EXPECT_EQ(*window->chartPage()->shownChart(), drawn);
    expectPageShows(window.get(), drawn);
    for (std::size_t i = 0; i < names::DateBoxes.size(); ++i) {
        EXPECT_EQ(boxText(window.get(), names::DateBoxes[i]), QString::fromUtf16(c.texts[i])) << names::DateBoxes[i];
    }

    // 天乙起局 does not go on to its page with such a date either.
    press(window.get(), qmpan::methodButtonName(ChartMethod::TianYi));
    EXPECT_EQ(named<QTabWidget>(window.get(), names::OuterTabs)->currentIndex(), 0);
    EXPECT_EQ(focusedBox(), qs(c.box));

    // Mended, the same button draws and the message goes.
    setBoxes(window.get(), "2023", "2", "28", "10", "0");
    press(window.get(), qmpan::methodButtonName(ChartMethod::YinPan));
    EXPECT_EQ(inner()->currentIndex(), 1);
    EXPECT_TRUE(window->datePage()->problemText().isEmpty());
    expectPageShows(window.get(), chart::computeChart({{2023, 2, 28, 10, 0}, ChartMethod::YinPan}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadDateTest,
    ::testing::Values(BadDate{"29 February 2023", {u"2023", u"2", u"29", u"10", u"0"}, names::DayBox,
                              u"2023年没有2月29日。"},
                      BadDate{"a huge year", {u"99999999999999", u"12", u"31", u"23", u"59"}, names::YearBox,
                              u"只能排100年至9999年的盘，没有99999999999999年。"},
                      BadDate{"an empty minute", {u"2024", u"6", u"6", u"6", u""}, names::MinuteBox, u"请填写分钟。"},
                      BadDate{"minute 75", {u"2024", u"6", u"6", u"6", u"75"}, names::MinuteBox,
                              u"没有75分：分钟是0至59。"},
                      BadDate{"a day in the 1582 gap", {u"1582", u"10", u"10", u"6", u"0"}, names::DayBox,
                              u"1582年没有10月10日：儒略历改行格里历时，10月4日的次日即是10月15日。"}));

TEST_F(DailyUseTest, FullWidthDigitsAndBlanksDrawTheMomentTyped) {
    setBoxes(window.get(), QStringLiteral("２０２４"), QStringLiteral(" ３ "), QStringLiteral("５"),
             QStringLiteral("　１４"), QStringLiteral("07 "));
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu}));
}

TEST_F(DailyUseTest, EveryDateTheBoxesTakeIsChartedAsTyped) {
    const std::vector<CivilMoment> moments = {{100, 1, 1, 0, 0},     {1582, 10, 4, 23, 59}, {1582, 10, 15, 0, 0},
                                              {1900, 2, 28, 12, 0},  {2000, 2, 29, 12, 0},  {2024, 12, 31, 23, 59},
                                              {9999, 12, 31, 23, 59}};
    for (const CivilMoment& m : moments) {
        draw(m);
        ASSERT_TRUE(window->datePage()->problemText().isEmpty()) << window->datePage()->problemText().toStdString();
        EXPECT_EQ(window->chartPage()->shownChart()->header.moment, m) << m.year << "-" << m.month << "-" << m.day;
    }
}

// 1500-02-29 exists (Julian) and is charted as that day: the day after
// 甲申 (02-28) is 乙酉.
TEST_F(DailyUseTest, AJulianLeapDayOfACenturyYearIsChartedAsTyped) {
    const CivilMoment m{1500, 2, 29, 12, 0};
    draw(m);
    EXPECT_TRUE(window->datePage()->problemText().isEmpty());
    EXPECT_EQ(inner()->currentIndex(), 1);
    const chart::Chart& shown = *window->chartPage()->shownChart();
    EXPECT_EQ(shown.header.moment, m);
    EXPECT_EQ(shown.header.civilDateLine, "1500年2月29日12时0分");
    EXPECT_EQ(qs(ganzhi::ganZhiName(shown.header.pillars.day)), QStringLiteral("乙酉"));
    expectPageShows(window.get(), chart::computeChart({m, ChartMethod::ChaiBu}));
}

TEST_F(DailyUseTest, EnterInADateBoxPlotsWithTheLastMethod) {
    // Before any method was used: 拆补.
    setBoxes(window.get(), "2024", "3", "5", "14", "7");
    QTest::keyClick(window->datePage()->box(qmpan::DateField::Day)->lineEdit(), Qt::Key_Return);
    expectPageShows(window.get(), chart::computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu}));

    draw({2024, 3, 5, 14, 7}, ChartMethod::YinPan);
    inner()->setCurrentIndex(0);
    setBoxes(window.get(), "1987", "11", "23", "5", "40");
    QTest::keyClick(window->datePage()->box(qmpan::DateField::Minute)->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({{1987, 11, 23, 5, 40}, ChartMethod::YinPan}));

    // The method outlives the window.
    reopen();
    EXPECT_EQ(window->lastMethod(), ChartMethod::YinPan);
    setBoxes(window.get(), "2031", "7", "19", "21", "3");
    QTest::keyClick(window->datePage()->box(qmpan::DateField::Year)->lineEdit(), Qt::Key_Return);
    expectPageShows(window.get(), chart::computeChart({{2031, 7, 19, 21, 3}, ChartMethod::YinPan}));
}

TEST_F(DailyUseTest, NowChartsTheCurrentMomentFromEitherPageAndF5) {
    const CivilMoment now{2024, 3, 5, 5, 7};
    draw({1990, 1, 1, 0, 0}, ChartMethod::YinPan);
    inner()->setCurrentIndex(0);
    press(window.get(), names::DateNowButton);
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({now, ChartMethod::YinPan}));
    EXPECT_EQ(boxText(window.get(), names::YearBox), QStringLiteral("2024"));
    EXPECT_EQ(boxText(window.get(), names::HourBox), QStringLiteral("5"));
    EXPECT_EQ(boxText(window.get(), names::MinuteBox), QStringLiteral("7"));

    press(window.get(), names::NextButton);
    press(window.get(), names::ChartNowButton);
    expectPageShows(window.get(), chart::computeChart({now, ChartMethod::YinPan}));

    press(window.get(), names::NextButton);
    key(Qt::Key_F5);
    expectPageShows(window.get(), chart::computeChart({now, ChartMethod::YinPan}));

    // 现在 also clears a complaint about the boxes.
    inner()->setCurrentIndex(0);
    setBoxes(window.get(), "2023", "2", "29", "0", "0");
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    ASSERT_FALSE(window->datePage()->problemText().isEmpty());
    key(Qt::Key_F5);
    EXPECT_TRUE(window->datePage()->problemText().isEmpty());
    EXPECT_EQ(boxText(window.get(), names::DayBox), QStringLiteral("5"));
}

TEST_F(DailyUseTest, TabWalksTheBoxesLeftToRightThenTheButtons) {
    // The boxes, then one set-up button per method in the table's order, then 现在.
    std::vector<QString> expected;
    for (names::Name box : names::DateBoxes) expected.push_back(qs(box));
    for (const chart::MethodRow& row : chart::methodRows()) expected.push_back(qmpan::methodButtonName(row.id));
    expected.push_back(qs(names::DateNowButton));
    window->datePage()->box(qmpan::DateField::Year)->setFocus();
    std::vector<QString> order = {focusedBox()};
    while (order.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(focusedBox());
    }
    EXPECT_EQ(order, expected);
}

TEST_F(DailyUseTest, CtrlCCopiesCtrlSSavesCtrlQQuits) {
    std::vector<QString> messages;
    qmexport::PictureCommandOptions options;
    options.showMessage = [&messages](QWidget*, qmexport::MessageKind, const QString& text) { messages.push_back(text); };
    const QTemporaryDir ownFolder;  // a folder of the user's own, mode 0700
    options.temporaryFolder = ownFolder.path();
    // Without the library both commands report; each report is one press.
    window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
        options, qmexport::VantrelBinding(QStringLiteral("no-such-vantrel-library"), {QDir::tempPath()})));
    draw({2024, 3, 5, 14, 7});
    key(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(messages.size(), 1u);
    key(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(messages.size(), 2u);

    int closing = 0;
    QObject::connect(window.get(), &qmpan::MainWindow::closing, [&closing] { ++closing; });
    key(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DailyUseTest, RingSwitchesAndCalendarAreRemembered) {
    sendLeftPress(named<QWidget>(window.get(), names::GeneralRingSwitch));
    ASSERT_FALSE(window->chartPage()->generalRingShown());
    QAction* formula = menuAction(names::CalendarMenu, "经典公式");
    ASSERT_NE(formula, nullptr);
    formula->trigger();

    reopen();
    EXPECT_FALSE(window->chartPage()->generalRingShown());
    EXPECT_TRUE(window->chartPage()->buildingStarRingShown());
    EXPECT_EQ(labelText(window.get(), names::GeneralRingSwitch), "显示");
    EXPECT_FALSE(shownOnPage(window.get(), names::onRing(names::MonthGeneralBox, "子")));
    EXPECT_EQ(window->calendarMode(), calendar::CalendarMode::Formula);
    EXPECT_TRUE(menuAction(names::CalendarMenu, "经典公式")->isChecked());
    EXPECT_FALSE(menuAction(names::CalendarMenu, "天文精确")->isChecked());
}

TEST_F(DailyUseTest, TheCalendarMenuRedrawsTheChartShown) {
    QAction* astronomical = menuAction(names::CalendarMenu, "天文精确");
    QAction* formula = menuAction(names::CalendarMenu, "经典公式");
    ASSERT_TRUE(astronomical && formula);
    EXPECT_TRUE(astronomical->isCheckable() && formula->isCheckable());
    EXPECT_TRUE(astronomical->isChecked());
    EXPECT_FALSE(formula->isChecked());

    const CivilMoment m{1981, 8, 7, 22, 40};
    draw(m, ChartMethod::YinPan);
    EXPECT_EQ(window->chartPage()->shownChart()->header.calendarMode, calendar::CalendarMode::Astronomical);
    formula->trigger();
    EXPECT_TRUE(formula->isChecked());
    EXPECT_FALSE(astronomical->isChecked());
    const chart::Chart& redrawn = *window->chartPage()->shownChart();
    EXPECT_EQ(redrawn.header.calendarMode, calendar::CalendarMode::Formula);
    EXPECT_EQ(redrawn, chart::computeChart({m, ChartMethod::YinPan, calendar::CalendarMode::Formula}));
    expectPageShows(window.get(), redrawn);

    // Steps and new charts keep the mode.
    press(window.get(), names::NextButton);
    EXPECT_EQ(*window->chartPage()->shownChart(),
              chart::computeChart({{1981, 8, 8, 0, 40}, ChartMethod::YinPan, calendar::CalendarMode::Formula}));
    astronomical->trigger();
    EXPECT_EQ(*window->chartPage()->shownChart(),
              chart::computeChart({{1981, 8, 8, 0, 40}, ChartMethod::YinPan, calendar::CalendarMode::Astronomical}));
}

TEST_F(DailyUseTest, FirstStartFitsTheScreenAndARememberedGeometryReturns) {
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry())) << "first start off the screen";

    // A size the window takes (its minimum depends on the fonts), placed
    // wholly on the screen.
    const QSize size = QSize(700, 520).expandedTo(window->minimumSizeHint());
    window->setGeometry(QRect(available.left() + (available.width() - size.width()) / 2, available.top() + 30,
                              size.width(), size.height()));
    QApplication::processEvents();
    const QRect placed = window->geometry();
    ASSERT_TRUE(available.contains(window->frameGeometry()));
    reopen();
    EXPECT_EQ(window->geometry(), placed);
}

TEST_F(DailyUseTest, ARememberedGeometryOffTheScreenIsPulledBack) {
    const QRect available = window->screen()->availableGeometry();
    const QSize size = QSize(760, 560).expandedTo(window->minimumSizeHint());
    window->setGeometry(QRect(available.right() + 400, available.bottom() + 300, size.width(), size.height()));
    QApplication::processEvents();
    reopen();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
    EXPECT_EQ(window->size(), size);
}

TEST_F(DailyUseTest, TheInfoBoxNamesThePalaceAndFollowsTheMouseIntoNewCharts) {
    draw({2024, 3, 5, 14, 7});
    auto* info = named<QPlainTextEdit>(window.get(), names::InfoBox);
    qmpan::PalaceView* kan = window->chartPage()->palaceView(QStringLiteral("坎"));
    ASSERT_NE(kan, nullptr);
    const auto noteOf = [this](const char* trigram) {
        const chart::PalaceCell* cell = window->chartPage()->shownChart()->palaceOf(trigram);
        return QStringLiteral("【") + QString::fromUtf8(trigram) + QStringLiteral("宫】") +
               qs(interpret::stemCombinationText(cell->heavenStem + "加" + cell->earthStem));
    };

    sendEnter(kan);
    EXPECT_EQ(info->toPlainText(), noteOf("坎"));
    // The mouse stays on 坎 while → steps: the box shows 坎 of the new chart.
    key(Qt::Key_Right);
    EXPECT_EQ(info->toPlainText(), noteOf("坎"));

    // Once the mouse has left the palace, a new chart clears the box.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(kan, &leave);
    key(Qt::Key_Right);
    EXPECT_TRUE(info->toPlainText().isEmpty());
}

TEST_F(DailyUseTest, TheBoardKeepsItsPlaceWhenHeaderTextsChangeWidth) {
    // Wide enough that the board is not held at its smallest size.
    window->resize(1100, 700);
    QApplication::processEvents();
    const QWidget* board = named<QWidget>(window.get(), names::Board);
    // The side panel asks for the same room whatever its lines say, so the
    // layout never has a reason to move the board.
    const QWidget* panel = named<QWidget>(window.get(), names::SidePanel);
    const QSize panelHint = panel->sizeHint();
    std::optional<QRect> first;
    // Narrow and wide header lines: 9时 against 11时, one- and two-digit
    // months and days, a lunar leap month, every method.
    const std::vector<std::pair<CivilMoment, ChartMethod>> charts = {
        {{2024, 3, 5, 9, 7}, ChartMethod::ChaiBu},     {{2024, 3, 5, 11, 7}, ChartMethod::ChaiBu},
        {{2024, 12, 28, 23, 59}, ChartMethod::YinPan}, {{1900, 10, 16, 16, 25}, ChartMethod::YinPan},
        {{101, 1, 1, 0, 0}, ChartMethod::ChaiBu},      {{9999, 12, 31, 23, 59}, ChartMethod::YinPan},
        {{2033, 12, 22, 11, 0}, ChartMethod::YinPan},  {{1582, 10, 4, 21, 30}, ChartMethod::ChaiBu}};
    for (const auto& [moment, method] : charts) {
        draw(moment, method);
        QApplication::processEvents();
        const QRect at(board->mapTo(window.get(), QPoint(0, 0)), board->size());
        if (!first) first = at;
        EXPECT_EQ(at, *first) << moment.year << "-" << moment.month << "-" << moment.day << " " << moment.hour;
        EXPECT_EQ(panel->sizeHint().width(), panelHint.width());
        // And no header line is cut off.
        for (names::Name name : {names::CivilDateLine, names::LunarDateLine, names::PillarsLine, names::JuLine,
                                 names::XunLine, names::DutyStarLine, names::DutyGateLine, names::VoidLine,
                                 names::SpecialTitle}) {
            const QLabel* label = named<QLabel>(window.get(), name);
            EXPECT_LE(label->sizeHint().width(), label->width()) << name << ": " << label->text().toStdString();
        }
    }
    // The 天乙 method, through its page.
    draw({2024, 12, 28, 23, 59}, ChartMethod::TianYi);
    press(window.get(), names::TianYiEnterButton);
    QApplication::processEvents();
    EXPECT_EQ(QRect(board->mapTo(window.get(), QPoint(0, 0)), board->size()), *first);
    // Whatever the width of a line.
    named<QLabel>(window.get(), names::CivilDateLine)->setText(QString(30, QChar(0x56FD)));
    QApplication::processEvents();
    EXPECT_EQ(panel->sizeHint().width(), panelHint.width());
    EXPECT_EQ(QRect(board->mapTo(window.get(), QPoint(0, 0)), board->size()), *first);
}

// The picture commands with the library that is built with the program.
class SharingTest : public DailyUseTest {
protected:
    void SetUp() override {
        DailyUseTest::SetUp();
        ASSERT_TRUE(ownFolder.isValid() && dialogFolder.isValid() && otherFolder.isValid());
        useBuiltLibrary();
    }
    void useBuiltLibrary() {
        qmexport::PictureCommandOptions options;
        options.showMessage = [this](QWidget*, qmexport::MessageKind, const QString& text) { messages.push_back(text); };
        options.temporaryFolder = ownFolder.path();
        options.dialogFolder = dialogFolder.path();
        const QFileInfo library(QStringLiteral(VANTREL_LIBRARY_PATH));
        window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
            options, qmexport::VantrelBinding(library.fileName(), {library.absolutePath()})));
    }
    QString status() const { return window->statusBar()->currentMessage(); }

    QTemporaryDir ownFolder;
    QTemporaryDir dialogFolder;
    QTemporaryDir otherFolder;
    std::vector<QString> messages;
};

TEST_F(SharingTest, ACopyThatWorksIsConfirmedInTheStatusBarNotInABox) {
    draw({2024, 3, 5, 14, 7});
    press(window.get(), names::CopyPictureButton);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(status(), qmexport::texts::kCopySucceeded.toString());
    EXPECT_EQ(QDir(ownFolder.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(SharingTest, SaveSuggestsTheChartsNameAndTheNextRunStartsInTheFolderUsed) {
    draw({2024, 3, 5, 5, 7});
    QString suggested, startFolder;
    vantrel_test::whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        startFolder = dialog->directory().path();
        vantrel_test::typeFileName(dialog, QDir(otherFolder.path()).filePath(suggested));
        vantrel_test::pressAcceptButton(dialog);
    });
    press(window.get(), names::SavePictureButton);
    EXPECT_EQ(suggested, QStringLiteral("奇门_拆补_2024-03-05_0507.png"));
    EXPECT_EQ(startFolder, dialogFolder.path());
    EXPECT_TRUE(QFileInfo(QDir(otherFolder.path()).filePath(suggested)).isFile());

    // The next run's dialog starts where this one saved.
    reopen();
    EXPECT_EQ(window->pictureCommands().lastSaveFolder(), otherFolder.path());
    useBuiltLibrary();
    draw({2024, 3, 5, 14, 7}, ChartMethod::YinPan);
    vantrel_test::whenVisible<QFileDialog>([&](QFileDialog* dialog) {
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        startFolder = dialog->directory().path();
        dialog->reject();
    });
    key(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(suggested, QStringLiteral("奇门_阴盘_2024-03-05_1407.png"));
    EXPECT_EQ(startFolder, otherFolder.path());
}

TEST_F(SharingTest, CopyTextPutsTheChartGridOnTheClipboard) {
    // Before any chart there is nothing to copy, and it says so.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(status().isEmpty());

    draw({2024, 3, 5, 14, 7});
    auto* button = named<QPushButton>(window.get(), names::CopyTextButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("复制文字"));
    button->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(status(), qmexport::texts::kTextCopySucceeded.toString());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("2024年3月5日14时7分"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(qs(window->chartPage()->shownChart()->header.pillarsLine)));

    press(window.get(), names::NextButton);
    window->statusBar()->clearMessage();
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("2024年3月5日16时7分")));
    EXPECT_EQ(status(), qmexport::texts::kTextCopySucceeded.toString());
}

// Without a folder given, the copy's files go to the user's own folder.
TEST_F(DailyUseTest, TheCopyGoesToTheUsersOwnTemporaryFolder) {
    const QString own = qmexport::userTemporaryFolder();
    ASSERT_FALSE(own.isEmpty());
    const QString bmp = window->pictureCommands().copyBmpPath(QDate(2024, 3, 5));
    EXPECT_EQ(QFileInfo(bmp).absolutePath(), QFileInfo(own).absoluteFilePath());
    EXPECT_NE(QFileInfo(own).absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

TEST_F(DailyUseTest, TheMainWindowHasAStatusBar) {
    ASSERT_NE(window->findChild<QStatusBar*>(qs(names::StatusBar)), nullptr);
    EXPECT_TRUE(window->statusBar()->isVisible());
}

TEST(QtChinese, StandardButtonsAndTheFileDialogSpeakChinese) {
    QTranslator* translator = qmpan::installQtChinese(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm not found";
    QMessageBox box(QMessageBox::Question, QStringLiteral("问"), QStringLiteral("问"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const QString yes = box.button(QMessageBox::Yes)->text();
    const QString cancel = box.button(QMessageBox::Cancel)->text();
    const QString saveAs = QCoreApplication::translate("QFileDialog", "Save As");
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_TRUE(yes.contains(QStringLiteral("是"))) << yes.toStdString();
    EXPECT_TRUE(cancel.contains(QStringLiteral("取消"))) << cancel.toStdString();
    EXPECT_NE(saveAs, QStringLiteral("Save As"));
}

}  // namespace
