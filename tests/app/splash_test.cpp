#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "qmpan/main_window.h"
#include "qmpan/program_start.h"
#include "qmpan/splash_window.h"

namespace {

using namespace qmpan::testing;

void tick(qmpan::SplashWindow* splash, int times) {
    for (int i = 0; i < times; ++i) splash->tick();
}

TEST(Splash, ShowsTheQuotationAtTick66AndFinishesAt230) {
    qmpan::SplashWindow splash;
    EXPECT_TRUE(splash.timer()->isActive());
    EXPECT_EQ(splash.timer()->interval(), 10);
    // The test drives the ticks itself: the timer stays on but never fires.
    splash.timer()->start(24 * 3600 * 1000);
    splash.show();
    QProgressBar* bar = named<QProgressBar>(&splash, names::SplashProgress);
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->maximum(), 230);
    EXPECT_EQ(splash.size(), QSize(508, 600));
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(bar->value(), 0);

    const std::array<names::Name, 3> quotation = {names::SplashQuotation, names::SplashBar, names::SplashAttribution};
    const auto quotationShown = [&] {
        for (names::Name name : quotation) {
            if (!named<QLabel>(&splash, name)->isVisible()) return false;
        }
        return true;
    };
    for (const char* text : {"澄 衡 阁", "国 学", "排 盘 系 统", "Ver 内测版"}) {
        bool found = false;
        for (const QLabel* label : splash.findChildren<QLabel*>()) found = found || label->text() == qs(text);
        EXPECT_TRUE(found) << text;
    }
    EXPECT_EQ(named<QLabel>(&splash, names::SplashQuotation)->text(),
              QStringLiteral("人\n而\n好\n善\n\n福\n虽\n未\n至\n\n祸\n其\n远\n矣"));
    EXPECT_EQ(named<QLabel>(&splash, names::SplashBar)->text(), QStringLiteral("|"));
    EXPECT_FALSE(named<QLabel>(&splash, names::SplashAttribution)->text().isEmpty());

    int finished = 0;
    QObject::connect(&splash, &qmpan::SplashWindow::finished, [&finished] { ++finished; });
    tick(&splash, 65);
    EXPECT_FALSE(quotationShown());
    tick(&splash, 1);
    EXPECT_TRUE(quotationShown());
    tick(&splash, 163);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(finished, 0);
    tick(&splash, 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.timer()->isActive());
    EXPECT_EQ(finished, 1);
    tick(&splash, 5);  // stray ticks after the end change nothing
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bar->value(), 230);
}

// A click or a key on the splash ends it at once; without either it runs its
// course (above).
TEST(Splash, AClickOrAKeySkipsTheRest) {
    const std::vector<std::pair<const char*, std::function<void(qmpan::SplashWindow&)>>> gestures = {
        {"a click", [](qmpan::SplashWindow& s) { QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(100, 100)); }},
        {"a right click", [](qmpan::SplashWindow& s) { QTest::mouseClick(&s, Qt::RightButton, {}, QPoint(300, 50)); }},
        {"Space", [](qmpan::SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Space); }},
        {"Escape", [](qmpan::SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"Enter", [](qmpan::SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Return); }},
    };
    for (const auto& [what, gesture] : gestures) {
        SCOPED_TRACE(what);
        qmpan::SplashWindow splash;
        splash.timer()->start(24 * 3600 * 1000);
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        int finished = 0;
        QObject::connect(&splash, &qmpan::SplashWindow::finished, [&finished] { ++finished; });
        tick(&splash, 10);
        gesture(splash);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(splash.timer()->isActive());
        tick(&splash, 300);
        EXPECT_EQ(finished, 1);
    }
}

TEST(ProgramStart, AClickOnTheSplashOpensTheMainWindow) {
    qmpan::ProgramStart start;
    start.splash()->timer()->start(24 * 3600 * 1000);
    start.begin();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(start.splash()));
    QTest::mouseClick(start.splash(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_NE(start.mainWindow(), nullptr);
    EXPECT_TRUE(start.mainWindow()->isVisible());
    EXPECT_FALSE(start.splash()->isVisible());
    start.mainWindow()->close();
}

TEST(ProgramStart, OpensTheMainWindowWithTodayAfterTheSplash) {
    qmpan::ProgramStart start;
    start.splash()->timer()->start(24 * 3600 * 1000);
    start.begin();
    EXPECT_TRUE(start.splash()->isVisible());
    EXPECT_EQ(start.mainWindow(), nullptr);
    tick(start.splash(), 230);
    ASSERT_NE(start.mainWindow(), nullptr);
    EXPECT_TRUE(start.mainWindow()->isVisible());
    EXPECT_FALSE(start.splash()->isVisible());
    EXPECT_TRUE(start.mainWindow()->windowTitle().startsWith(QStringLiteral("澄衡阁 - 排盘系统 Ver 内测版    （")));

    const QDate today = beijingToday();
    const QObject* w = start.mainWindow();
    EXPECT_EQ(boxText(w, names::YearBox), QString::number(today.year()));
    EXPECT_EQ(boxText(w, names::MonthBox), QString::number(today.month()));
    EXPECT_EQ(boxText(w, names::DayBox), QString::number(today.day()));

    int finished = 0;
    QObject::connect(&start, &qmpan::ProgramStart::finished, [&finished] { ++finished; });
    start.mainWindow()->close();
    EXPECT_EQ(finished, 1);
}

}  // namespace
