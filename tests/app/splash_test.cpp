#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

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
    QProgressBar* bar = named<QProgressBar>(&splash, "进度条1");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->maximum(), 230);
    EXPECT_EQ(splash.size(), QSize(508, 600));
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(bar->value(), 0);

    const QStringList quotation = {QStringLiteral("透明标签1"), QStringLiteral("透明标签2"), QStringLiteral("透明标签3")};
    const auto quotationShown = [&] {
        for (const QString& name : quotation) {
            if (!named<QLabel>(&splash, name)->isVisible()) return false;
        }
        return true;
    };
    for (const char* text : {"澄 衡 阁", "国 学", "排 盘 系 统", "Ver 内测版"}) {
        bool found = false;
        for (const QLabel* label : splash.findChildren<QLabel*>()) found = found || label->text() == qs(text);
        EXPECT_TRUE(found) << text;
    }
    EXPECT_EQ(named<QLabel>(&splash, "透明标签1")->text(),
              QStringLiteral("人\n而\n好\n善\n\n福\n虽\n未\n至\n\n祸\n其\n远\n矣"));
    EXPECT_EQ(named<QLabel>(&splash, "透明标签2")->text(), QStringLiteral("|"));
    EXPECT_FALSE(named<QLabel>(&splash, "透明标签3")->text().isEmpty());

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

    const QDate today = QDate::currentDate();
    const QObject* w = start.mainWindow();
    EXPECT_EQ(boxText(w, "组合框_年"), QString::number(today.year()));
    EXPECT_EQ(boxText(w, "组合框_月"), QString::number(today.month()));
    EXPECT_EQ(boxText(w, "组合框_日"), QString::number(today.day()));

    int finished = 0;
    QObject::connect(&start, &qmpan::ProgramStart::finished, [&finished] { ++finished; });
    start.mainWindow()->close();
    EXPECT_EQ(finished, 1);
}

}  // namespace
