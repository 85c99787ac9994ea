// The main window as a user drives it: set the date boxes, press a set-up
// button, step the chart, go back, follow the links.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "interpret/program_texts.h"
#include "qmexport/picture_commands.h"
#include "qmpan/chart_page.h"
#include "qmpan/date_page.h"
#include "qmpan/links.h"
#include "qmpan/main_window.h"
#include "qmpan/palace_view.h"
#include "qmpan/reading_guide_page.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->setUrlOpener([this](const QUrl& url) { opened.push_back(url); });
        window->show();
    }

    QTabWidget* outer() const { return named<QTabWidget>(window.get(), names::OuterTabs); }
    QTabWidget* inner() const { return named<QTabWidget>(window.get(), names::InnerTabs); }

    void enter(const CivilMoment& m) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
    }

    std::vector<QString> boxes() const {
        std::vector<QString> texts;
        for (names::Name name : names::DateBoxes) texts.push_back(boxText(window.get(), name));
        return texts;
    }

    void pressKey(Qt::Key key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(target, key);
    }

    std::unique_ptr<qmpan::MainWindow> window;
    std::vector<QUrl> opened;
};

TEST_F(MainWindowTest, EachSetUpButtonDrawsTheEngineChartOfTheBoxes) {
    const CivilMoment moment{2024, 3, 5, 14, 7};
    enter(moment);
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    EXPECT_EQ(outer()->currentIndex(), 0);
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({moment, ChartMethod::ChaiBu}));
    EXPECT_EQ(labelText(window.get(), names::CentreTitle), "时 家 拆 补");

    inner()->setCurrentIndex(0);
    const CivilMoment other{1987, 11, 23, 5, 40};
    enter(other);
    press(window.get(), qmpan::methodButtonName(ChartMethod::YinPan));
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({other, ChartMethod::YinPan}));
    EXPECT_EQ(labelText(window.get(), names::CentreTitle), "时 家 阴 盘");

    // 天乙 goes through its introduction page first.
    inner()->setCurrentIndex(0);
    const CivilMoment third{2031, 7, 19, 21, 3};
    enter(third);
    press(window.get(), qmpan::methodButtonName(ChartMethod::TianYi));
    EXPECT_EQ(outer()->currentIndex(), 1);
    EXPECT_EQ(labelText(window.get(), names::CentreTitle), "时 家 阴 盘");  // nothing drawn yet
    press(window.get(), names::TianYiEnterButton);
    EXPECT_EQ(outer()->currentIndex(), 0);
    EXPECT_EQ(inner()->currentIndex(), 1);
    expectPageShows(window.get(), chart::computeChart({third, ChartMethod::TianYi}));
    EXPECT_EQ(labelText(window.get(), names::CentreTitle), "天 乙 遁 甲");
}

// 置闰 and 茅山 have buttons of their own beside the three: each draws its
// method's chart, with the method's centre title and the basis of its ju as
// the ju line's tooltip, and is remembered as the method used last.
TEST_F(MainWindowTest, TheZhiRunAndMaoShanButtonsDrawTheirCharts) {
    struct Case {
        ChartMethod method;
        const char* title;
        const char* juLine;
        const char* tooltipStart;
    };
    const CivilMoment moment{2024, 12, 23, 12, 0};
    for (const Case& c : {Case{ChartMethod::ZhiRun, "时 家 置 闰", "阴遁1局 大雪下元", "置闰："},
                          Case{ChartMethod::MaoShan, "时 家 茅 山", "阳遁1局 冬至上元", "茅山："}}) {
        SCOPED_TRACE(c.title);
        inner()->setCurrentIndex(0);
        enter(moment);
        const QString button = qmpan::methodButtonName(c.method);
        ASSERT_NE(named<QPushButton>(window.get(), button.toUtf8().constData()), nullptr);
        press(window.get(), button.toUtf8().constData());
        EXPECT_EQ(inner()->currentIndex(), 1);
        expectPageShows(window.get(), chart::computeChart({moment, c.method}));
        EXPECT_EQ(labelText(window.get(), "中宫标题"), c.title);
        EXPECT_EQ(labelText(window.get(), "那一局"), std::string(c.juLine) + "  ");
        const QString tip = named<QWidget>(window.get(), "那一局")->toolTip();
        EXPECT_TRUE(tip.startsWith(QString::fromUtf8(c.tooltipStart))) << tip.toStdString();
        EXPECT_TRUE(named<QWidget>(window.get(), "节气名")->toolTip().contains(tip));
        EXPECT_EQ(window->lastMethod(), c.method);
    }
    // The 闰 block of 大雪: the tooltip names it, its 符头 and the days.
    inner()->setCurrentIndex(0);
    press(window.get(), qmpan::methodButtonName(ChartMethod::ZhiRun).toUtf8().constData());
    const QStringList lines = named<QWidget>(window.get(), "那一局")->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("闰"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("符头：2024年12月11日"));
    EXPECT_EQ(lines[2], QStringLiteral("大雪：2024年12月6日23时16分"));
    EXPECT_EQ(lines[3], QStringLiteral("符头晚于大雪5日，接气"));
    // The three methods of before have no such tooltip.
    inner()->setCurrentIndex(0);
    press(window.get(), "按钮8");
    EXPECT_TRUE(named<QWidget>(window.get(), "那一局")->toolTip().isEmpty());
}

struct StepCase {
    const char* what;
    CivilMoment from;
    bool forward;
    CivilMoment to;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

class ChartStepTest : public MainWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ChartStepTest, StepsTwoHoursOfRealTimeAndRedraws) {
    const StepCase& c = GetParam();
    enter(c.from);
    press(window.get(), qmpan::methodButtonName(ChartMethod::YinPan));
    press(window.get(), c.forward ? names::NextButton : names::PreviousButton);
    const std::vector<QString> expected = {QString::number(c.to.year), QString::number(c.to.month),
                                           QString::number(c.to.day), QString::number(c.to.hour),
                                           QString::number(c.to.minute)};
    EXPECT_EQ(boxes(), expected) << c.what;
    expectPageShows(window.get(), chart::computeChart({c.to, ChartMethod::YinPan}));
    EXPECT_EQ(labelText(window.get(), names::CentreTitle), "时 家 阴 盘");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChartStepTest,
    ::testing::Values(StepCase{"same day", {2024, 3, 15, 10, 20}, false, {2024, 3, 15, 8, 20}},
                      StepCase{"back over midnight", {2024, 3, 15, 0, 20}, false, {2024, 3, 14, 22, 20}},
                      StepCase{"back over a month start", {2024, 3, 1, 1, 0}, false, {2024, 2, 29, 23, 0}},
                      StepCase{"forward over a month end", {2024, 1, 31, 22, 5}, true, {2024, 2, 1, 0, 5}},
                      StepCase{"forward over a year end", {2023, 12, 31, 23, 59}, true, {2024, 1, 1, 1, 59}},
                      StepCase{"back over a year start", {2024, 1, 1, 0, 0}, false, {2023, 12, 31, 22, 0}}));

TEST_F(MainWindowTest, StepGoesOnFromTheChartShownNotFromEditedBoxes) {
    enter({2024, 5, 5, 12, 0});
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    inner()->setCurrentIndex(0);
    enter({1999, 1, 1, 0, 0});
    inner()->setCurrentIndex(1);
    press(window.get(), names::NextButton);
    EXPECT_EQ(boxes(), (std::vector<QString>{"2024", "5", "5", "14", "0"}));
    expectPageShows(window.get(), chart::computeChart({{2024, 5, 5, 14, 0}, ChartMethod::ChaiBu}));
}

TEST_F(MainWindowTest, StepWithoutAMethodOnlyChangesTheBoxes) {
    const std::string before = labelText(window.get(), names::CivilDateLine);
    enter({2024, 5, 5, 12, 0});
    inner()->setCurrentIndex(1);
    press(window.get(), names::NextButton);
    EXPECT_EQ(boxes(), (std::vector<QString>{"2024", "5", "5", "14", "0"}));
    EXPECT_EQ(labelText(window.get(), names::CivilDateLine), before);
    EXPECT_FALSE(window->chartPage()->shownChart().has_value());
}

TEST_F(MainWindowTest, ArrowKeysStepOnlyOnTheChartPage) {
    enter({2024, 5, 5, 12, 0});
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pressKey(Qt::Key_Right);
    EXPECT_EQ(boxText(window.get(), names::HourBox), QStringLiteral("14"));
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(boxText(window.get(), names::HourBox), QStringLiteral("10"));
    expectPageShows(window.get(), chart::computeChart({{2024, 5, 5, 10, 0}, ChartMethod::ChaiBu}));

    inner()->setCurrentIndex(0);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(boxText(window.get(), names::HourBox), QStringLiteral("10"));
}

TEST_F(MainWindowTest, ReturnShowsTheDatePageWithNowAndHidesTheMarks) {
    enter({2024, 3, 5, 14, 7});
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    const chart::Chart drawn = chart::computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu});
    press(window.get(), names::BackButton);
    EXPECT_EQ(inner()->currentIndex(), 0);
    const QDate today = beijingToday();
    EXPECT_EQ(boxText(window.get(), names::YearBox), QString::number(today.year()));
    EXPECT_EQ(boxText(window.get(), names::DayBox), QString::number(today.day()));
    for (const chart::PalaceCell& cell : drawn.palaces) {
        const std::string& x = cell.trigram;
        for (const QString& name : {names::inPalace(names::Void, x), names::inPalace(names::Pattern, x),
                                    names::inPalace(names::Seasonal, x), names::inPalace(names::EarthSpirit, x),
                                    names::gateSpirit(x)}) {
            EXPECT_FALSE(shownOnPage(window.get(), name)) << name.toStdString();
        }
        if (cell.hasHorse) {
            EXPECT_TRUE(shownOnPage(window.get(), names::inPalace(names::Horse, x)));
        }
    }
    EXPECT_FALSE(shownOnPage(window.get(), names::SpecialTitle));
    // The texts stay until the next chart.
    EXPECT_EQ(labelText(window.get(), names::CivilDateLine), drawn.header.civilDateLine);
}

TEST_F(MainWindowTest, NavigationButtonsShowTheirPages) {
    press(window.get(), names::AboutButton);
    EXPECT_EQ(outer()->currentIndex(), 2);
    EXPECT_FALSE(labelText(window.get(), names::AboutText).empty());
    press(window.get(), names::ClassicButton);
    EXPECT_EQ(outer()->currentIndex(), 0);
    EXPECT_EQ(inner()->currentIndex(), 2);
    EXPECT_FALSE(named<QPlainTextEdit>(window.get(), names::ClassicText)->toPlainText().isEmpty());
    press(window.get(), names::QimenButton);
    EXPECT_EQ(outer()->currentIndex(), 0);
    EXPECT_EQ(inner()->currentIndex(), 0);
    EXPECT_EQ(outer()->tabText(1), QStringLiteral("太乙"));
    EXPECT_EQ(named<QTabWidget>(window.get(), names::TianYiTabs)->tabText(0), QStringLiteral("首页"));
    EXPECT_FALSE(named<QPlainTextEdit>(window.get(), names::VersionText)->toPlainText().isEmpty());

    // 如何读盘 sits with the other text pages of the 奇门 tab, after 太白阴经:
    // the palace map above, the guide's text below.
    auto* guide = named<QPlainTextEdit>(window.get(), names::ReadingGuideText);
    ASSERT_NE(guide, nullptr);
    auto* guidePage = named<qmpan::ReadingGuidePage>(window.get(), "读盘页");
    ASSERT_NE(guidePage, nullptr);
    EXPECT_TRUE(guidePage->isAncestorOf(guide));
    const int page = inner()->indexOf(guidePage);
    EXPECT_GT(page, 2);
    EXPECT_EQ(inner()->tabText(page), QStringLiteral("如何读盘"));
    EXPECT_EQ(guide->toPlainText(), qs(interpret::readingGuideText()));
    EXPECT_TRUE(guide->isReadOnly());
    // 起局方法 follows it.
    auto* methods = named<QPlainTextEdit>(window.get(), "起局方法说明");
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(inner()->indexOf(methods), page + 1);
    EXPECT_EQ(inner()->tabText(page + 1), QStringLiteral("起局方法"));
    EXPECT_EQ(methods->toPlainText(), qs(interpret::setUpMethodsText()));
    EXPECT_TRUE(methods->isReadOnly());
}

// The palace map of 如何读盘 is a real palace of the board: every numbered
// position is a part of it that shows something in the sample, named by its
// own line of the map text; its names stay clear of the board's own palaces.
TEST_F(MainWindowTest, ReadingGuideMapsEveryPositionOfARealPalace) {
    auto* guidePage = named<qmpan::ReadingGuidePage>(window.get(), "读盘页");
    ASSERT_NE(guidePage, nullptr);
    inner()->setCurrentWidget(guidePage);
    QCoreApplication::processEvents();
    qmpan::PalaceView* palace = guidePage->samplePalace();
    ASSERT_NE(palace, nullptr);
    EXPECT_TRUE(palace->cell().star.ends_with("禽芮")) << palace->cell().star;
    const auto& callouts = guidePage->callouts();
    ASSERT_EQ(callouts.size(), 15u);
    QStringList names;
    for (const auto& c : callouts) {
        ASSERT_NE(c.target, nullptr) << c.text.toStdString();
        EXPECT_TRUE(palace == c.target || palace->isAncestorOf(c.target)) << c.text.toStdString();
        EXPECT_TRUE(c.target->isVisible()) << c.text.toStdString();
        const qsizetype colon = c.text.indexOf(QStringLiteral("："));
        ASSERT_GT(colon, 0) << c.text.toStdString();
        EXPECT_GT(c.text.size() - colon, 8) << c.text.toStdString();
        names << c.text.left(colon);
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 15);
    // The chart page's palaces are still the only ones under their names.
    EXPECT_NE(named<QWidget>(window.get(), "坤宫_外形框"), nullptr);
    EXPECT_NE(named<QWidget>(window.get(), "八神_坤"), nullptr);
}

TEST_F(MainWindowTest, DoubleClickOnThePanelShowsTheYinPanButton) {
    QPushButton* yinPan = named<QPushButton>(window.get(), qmpan::methodButtonName(ChartMethod::YinPan));
    ASSERT_NE(yinPan, nullptr);
    EXPECT_TRUE(yinPan->isVisible());
    yinPan->hide();
    sendDoubleClick(named<QWidget>(window.get(), names::DatePanel));
    EXPECT_TRUE(yinPan->isVisible());
}

TEST_F(MainWindowTest, LinksOpenTheirPagesAndTheMenuShowsTheAboutPage) {
    const qmpan::Links links{QUrl(QStringLiteral("https://forum.test/qmpan")), QUrl(QStringLiteral("https://chat.test/a")),
                             QUrl(QStringLiteral("https://chat.test/b"))};
    window->setLinks(links);
    press(window.get(), names::ForumButton);
    press(window.get(), names::UserGroupButton);
    press(window.get(), names::TianYiGroupButton);
    QMenu* menu = window->menuBar()->findChild<QMenu*>(qs(names::ProgramMenu));
    ASSERT_NE(menu, nullptr);
    std::vector<QString> items;
    for (QAction* action : menu->actions()) {
        items.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->text() != QStringLiteral("退出")) action->trigger();
    }
    EXPECT_EQ(items, (std::vector<QString>{"软件交流论坛", "-", "软件QQ群", "-", "关于", "-", "退出"}));
    EXPECT_EQ(opened, (std::vector<QUrl>{links.forum, links.userGroup, links.tianYiGroup, links.forum, links.userGroup}));
    EXPECT_EQ(outer()->currentIndex(), 2);  // 关于 showed the about page
}

TEST_F(MainWindowTest, LinksWithoutAnAddressAreDisabledAndSaySo) {
    // The window starts with the addresses of the build.
    const qmpan::Links built = qmpan::builtInLinks();
    EXPECT_EQ(named<QPushButton>(window.get(), names::ForumButton)->isEnabled(), !built.forum.isEmpty());
    EXPECT_EQ(named<QPushButton>(window.get(), names::UserGroupButton)->isEnabled(), !built.userGroup.isEmpty());
    EXPECT_EQ(named<QPushButton>(window.get(), names::TianYiGroupButton)->isEnabled(), !built.tianYiGroup.isEmpty());

    window->setLinks({});
    QMenu* menu = window->menuBar()->findChild<QMenu*>(qs(names::ProgramMenu));
    ASSERT_NE(menu, nullptr);
    std::vector<QObject*> controls = {named<QPushButton>(window.get(), names::ForumButton), named<QPushButton>(window.get(), names::UserGroupButton),
                                      named<QPushButton>(window.get(), names::TianYiGroupButton)};
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("软件交流论坛") || action->text() == QStringLiteral("软件QQ群")) {
            controls.push_back(action);
        }
    }
    ASSERT_EQ(controls.size(), 5u);
    for (QObject* control : controls) {
        EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
        EXPECT_EQ(control->property("toolTip").toString(), QStringLiteral("此版本没有设置这个链接的地址。"));
        if (auto* button = qobject_cast<QPushButton*>(control)) button->click();
        if (auto* action = qobject_cast<QAction*>(control)) action->trigger();
    }
    EXPECT_TRUE(opened.empty());

    // With one address, only its controls come alive.
    window->setLinks({QUrl(QStringLiteral("https://forum.test/qmpan")), {}, {}});
    EXPECT_TRUE(named<QPushButton>(window.get(), names::ForumButton)->isEnabled());
    EXPECT_FALSE(named<QPushButton>(window.get(), names::UserGroupButton)->isEnabled());
}

TEST_F(MainWindowTest, PictureButtonsCaptureTheInnerTabControl) {
    std::vector<QString> messages;
    qmexport::PictureCommandOptions options;
    options.showMessage = [&messages](QWidget*, qmexport::MessageKind, const QString& text) { messages.push_back(text); };
    const QTemporaryDir ownFolder;  // a folder of the user's own, mode 0700
    options.temporaryFolder = ownFolder.path();
    // A library that is not there: the command reports it instead of copying.
    window->setPictureCommands(std::make_unique<qmexport::PictureCommands>(
        options, qmexport::VantrelBinding(QStringLiteral("no-such-vantrel-library"), {QDir::tempPath()})));
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    press(window.get(), names::CopyPictureButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("no-such-vantrel-library"))) << messages[0].toStdString();
}

TEST_F(MainWindowTest, FitsIn800By600AndUsesTheRoomWhenLarger) {
    EXPECT_LE(window->minimumSizeHint().width(), 800);
    EXPECT_LE(window->minimumSizeHint().height(), 600);
    window->resize(800, 600);
    QApplication::processEvents();
    press(window.get(), qmpan::methodButtonName(ChartMethod::ChaiBu));
    QWidget* kan = named<QWidget>(window.get(), names::palaceFrame("坎"));
    QWidget* star = named<QWidget>(window.get(), names::inPalace(names::Star, "坎"));
    const QSize small = kan->size();
    const qreal smallText = star->font().pointSizeF();
    window->resize(1280, 960);
    QApplication::processEvents();
    EXPECT_GT(kan->width(), small.width() * 5 / 4);
    EXPECT_GT(kan->height(), small.height() * 5 / 4);
    EXPECT_GT(star->font().pointSizeF(), smallText * 5 / 4);

    // Grown texts do not keep the window from shrinking back.
    window->resize(800, 600);
    QApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().width(), 800);
    EXPECT_LE(window->minimumSizeHint().height(), 600);
    EXPECT_EQ(star->font().pointSizeF(), smallText);
}

}  // namespace
