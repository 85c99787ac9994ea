// The date boxes as a user types into them: whatever is in a box when Enter
// is pressed is what is charted. Tab, a double click or Ctrl+A select a box's
// text; Enter then charts that text, never an entry of the box's list and
// never something typed earlier. Typing is taken as typed, without being
// completed from the list; the list is there for picking with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "qmpan/chart_page.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using qmpan::DateField;

// The program starts on the date page with this moment in the boxes.
const QDateTime Now = beijingTime(QDate(2026, 12, 13), QTime(9, 26));
const CivilMoment NowMoment{2026, 12, 13, 9, 26};

class DateTypingTest : public ::testing::Test {
public:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->setClock([] { return Now; });
        window->returnToDatePage();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QComboBox* box(DateField field) const { return window->datePage()->box(field); }
    QLineEdit* edit(DateField field) const { return box(field)->lineEdit(); }
    void focus(DateField field) {
        edit(field)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // The key goes where the keyboard focus is, as a real key press does.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    std::optional<CivilMoment> charted() const {
        const std::optional<chart::Chart>& shown = window->chartPage()->shownChart();
        return shown ? std::optional(shown->header.moment) : std::nullopt;
    }
    int page() const { return named<QTabWidget>(window.get(), names::InnerTabs)->currentIndex(); }

    std::unique_ptr<qmpan::MainWindow> window;
};

struct Selecting {
    const char* what;
    DateField field;
    std::function<void(DateTypingTest&)> select;
};
void PrintTo(const Selecting& c, std::ostream* out) { *out << c.what; }

class SelectedTextTest : public DateTypingTest, public ::testing::WithParamInterface<Selecting> {};

// Whichever way a box's text was selected, Enter charts the moment the boxes
// show, and the boxes keep showing it.
TEST_P(SelectedTextTest, EnterChartsTheTextShown) {
    GetParam().select(*this);
    // An editable box keeps the focus itself and hands the keys to its edit.
    ASSERT_EQ(QApplication::focusWidget(), box(GetParam().field));
    ASSERT_TRUE(edit(GetParam().field)->hasSelectedText());
    key(Qt::Key_Return);
    EXPECT_EQ(charted(), NowMoment);
    EXPECT_EQ(page(), 1);
    const std::array<QString, 5> shown = {"2026", "12", "13", "9", "26"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(box(static_cast<DateField>(i))->currentText(), shown[i]) << names::DateBoxes[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectedTextTest,
    ::testing::Values(
        Selecting{"Tab from the year into the month", DateField::Month,
                  [](DateTypingTest& test) {
                      test.focus(DateField::Year);
                      test.key(Qt::Key_Tab);
                  }},
        Selecting{"Shift+Tab from the hour back into the day", DateField::Day,
                  [](DateTypingTest& test) {
                      test.focus(DateField::Hour);
                      test.key(Qt::Key_Backtab, Qt::ShiftModifier);
                  }},
        Selecting{"a double click on the minute", DateField::Minute,
                  [](DateTypingTest& test) {
                      QLineEdit* minute = test.edit(DateField::Minute);
                      QTest::mouseDClick(minute, Qt::LeftButton, {}, minute->rect().center());
                  }},
        Selecting{"Ctrl+A in the year", DateField::Year,
                  [](DateTypingTest& test) {
                      test.focus(DateField::Year);
                      test.key(Qt::Key_End);
                      test.key(Qt::Key_A, Qt::ControlModifier);
                  }}));

struct Typing {
    const char* what;
    DateField field;
    const char* typed;
    std::optional<CivilMoment> moment;  // none: refused
    const char16_t* problem;
};
void PrintTo(const Typing& c, std::ostream* out) { *out << c.what; }

class TypedTextTest : public DateTypingTest, public ::testing::WithParamInterface<Typing> {};

// What is typed stays as typed: no entry of the list is put in its place.
TEST_P(TypedTextTest, IsTakenAsTyped) {
    const Typing& c = GetParam();
    focus(c.field);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(box(c.field)->currentText(), QString::fromUtf8(c.typed));
    key(Qt::Key_Return);
    EXPECT_EQ(box(c.field)->currentText(), QString::fromUtf8(c.typed));
    EXPECT_EQ(charted(), c.moment);
    EXPECT_EQ(window->datePage()->problemText(), QString::fromUtf16(c.problem));
    EXPECT_EQ(page(), c.moment ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextTest,
    ::testing::Values(Typing{"the first digits of a year the list holds", DateField::Year, "205",
                             CivilMoment{205, 12, 13, 9, 26}, u""},
                      Typing{"three digits of the list's first years", DateField::Year, "195",
                             CivilMoment{195, 12, 13, 9, 26}, u""},
                      Typing{"a year before the supported ones", DateField::Year, "20", std::nullopt,
                             u"只能排100年至9999年的盘，没有20年。"},
                      Typing{"an hour that is a prefix of others", DateField::Hour, "1",
                             CivilMoment{2026, 12, 13, 1, 26}, u""}));

// A value typed once is not brought back when the box shows another one.
TEST_F(DateTypingTest, EnterDoesNotBringBackAnEarlierTypedValue) {
    focus(DateField::Minute);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("15"));
    key(Qt::Key_Return);
    ASSERT_EQ(charted(), (CivilMoment{2026, 12, 13, 9, 15}));

    window->returnToDatePage();  // the boxes show the clock's moment again
    ASSERT_EQ(box(DateField::Minute)->currentText(), QStringLiteral("26"));
    focus(DateField::Minute);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(charted(), NowMoment);
}

// The list still offers its values to the mouse.
TEST_F(DateTypingTest, AValuePickedFromTheListIsCharted) {
    QComboBox* month = box(DateField::Month);
    month->showPopup();
    QAbstractItemView* list = month->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex seven = month->model()->index(month->findText(QStringLiteral("7")), 0);
    ASSERT_TRUE(seven.isValid());
    list->scrollTo(seven);
    const QPoint at = list->visualRect(seven).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(month->currentText(), QStringLiteral("7"));
    press(window.get(), qmpan::methodButtonName(chart::ChartMethod::ChaiBu));
    EXPECT_EQ(charted(), (CivilMoment{2026, 7, 13, 9, 26}));
}

}  // namespace
