// The place and clock row of the date page: picking a city as one types,
// the chart it gives and says it gives, the refusal of a clock reading
// daylight saving skipped, what is remembered, and the room it takes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "gui_test_support.h"
#include "qmpan/chart_page.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/place_control.h"

namespace {

using namespace qmpan::testing;

class PlaceControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->show();
    }
    qmpan::PlaceControl* control() const { return window->findChild<qmpan::PlaceControl*>(); }
    void chooseBasis(int index) { named<QComboBox>(window.get(), "时间基准")->setCurrentIndex(index); }
    void typeCity(const QString& text) {
        QLineEdit* city = named<QLineEdit>(window.get(), "城市");
        city->setFocus();
        city->clear();
        QTest::keyClicks(city, text);
    }

    std::unique_ptr<qmpan::MainWindow> window;
};

TEST_F(PlaceControlTest, ACityTypedInPinyinGivesItsTrueSolarTimeChart) {
    chooseBasis(3);  // 真太阳时
    typeCity(QStringLiteral("wlmq"));
    QCompleter* completer = named<QLineEdit>(window.get(), "城市")->completer();
    ASSERT_GT(completer->completionModel()->rowCount(), 0);
    EXPECT_TRUE(completer->completionModel()->index(0, 0).data().toString().startsWith(QStringLiteral("乌鲁木齐")));
    QTest::keyClick(named<QLineEdit>(window.get(), "城市"), Qt::Key_Return);
    EXPECT_EQ(named<QLineEdit>(window.get(), "城市")->text(), QStringLiteral("乌鲁木齐"));
    EXPECT_EQ(named<QSpinBox>(window.get(), "经度_度")->value(), 87);
    EXPECT_EQ(named<QSpinBox>(window.get(), "经度_分")->value(), 36);
    EXPECT_EQ(labelText(window.get(), "时区"), "Asia/Shanghai");

    setBoxes(window.get(), QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("0"));
    press(window.get(), "按钮8");
    QLabel* date = named<QLabel>(window.get(), "公历时间信息");
    EXPECT_EQ(date->toolTip().toStdString(), "真太阳时 乌鲁木齐 东经87°36′ 08:38（北京时间 11:00）");
    EXPECT_NE(date->text().toStdString().find("真太阳时"), std::string::npos);
    EXPECT_NE(labelText(window.get(), "时间四柱").find("丙辰时"), std::string::npos);

    // Back to Beijing time: the same moment is the hour of 午 again, and the
    // date line says nothing more.
    chooseBasis(0);
    EXPECT_NE(labelText(window.get(), "时间四柱").find("戊午时"), std::string::npos);
    EXPECT_TRUE(date->toolTip().isEmpty());
}

TEST_F(PlaceControlTest, ASkippedClockReadingIsRefusedInChinese) {
    chooseBasis(1);  // 当地钟表时间
    ASSERT_TRUE(control()->chooseCity(QStringLiteral("纽约")));
    setBoxes(window.get(), QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("30"));
    press(window.get(), "按钮8");
    const QString problem = window->findChild<qmpan::DatePage*>()->problemText();
    EXPECT_TRUE(problem.contains(QStringLiteral("夏令时"))) << problem.toStdString();
    // Without daylight saving the reading is standard time and exists.
    named<QCheckBox>(window.get(), "夏令时")->setChecked(false);
    press(window.get(), "按钮8");
    EXPECT_TRUE(window->findChild<qmpan::DatePage*>()->problemText().isEmpty());
}

TEST_F(PlaceControlTest, NowIsTheReadingOfThePlacesClock) {
    window->setClock([] { return QDateTime(QDate(2024, 1, 15), QTime(2, 30), QTimeZone::utc()); });
    chooseBasis(1);  // 当地钟表时间
    ASSERT_TRUE(control()->chooseCity(QStringLiteral("Sydney")));
    press(window.get(), "现在_首页");
    ASSERT_TRUE(window->chartPage()->shownChart());
    EXPECT_EQ(window->chartPage()->shownChart()->header.moment, (calendar::CivilMoment{2024, 1, 15, 13, 30}));
    // Without daylight saving the clock reads standard time.
    named<QCheckBox>(window.get(), "夏令时")->setChecked(false);
    window->returnToDatePage();
    EXPECT_EQ(boxText(window.get(), names::HourBox), QStringLiteral("12"));
}

TEST_F(PlaceControlTest, TheChoiceIsRememberedAndFitsTheDatePageAt800By600) {
    chooseBasis(2);  // 平太阳时
    named<QComboBox>(window.get(), "子时换日")->setCurrentIndex(1);
    ASSERT_TRUE(control()->chooseCity(QStringLiteral("Sydney")));
    const place::TimeRules chosen = control()->rules();
    EXPECT_EQ(chosen.place.zone, "Australia/Sydney");
    EXPECT_EQ(chosen.dayChange, calendar::DayChange::AtMidnight);

    window = std::make_unique<qmpan::MainWindow>();
    window->show();
    EXPECT_EQ(control()->rules(), chosen);
    EXPECT_EQ(named<QLineEdit>(window.get(), "城市")->text(), QStringLiteral("悉尼"));

    // A longitude typed by hand drops the city.
    named<QSpinBox>(window.get(), "经度_度")->setValue(100);
    EXPECT_TRUE(control()->rules().place.zone.empty());
    EXPECT_NEAR(control()->rules().place.longitude, 100.2, 1e-9);  // Sydney's 12′ stay

    window->resize(800, 600);
    QApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().width(), 800);
    EXPECT_LE(window->minimumSizeHint().height(), 600);
    const QRect inside = window->rect();
    for (QWidget* w : control()->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
    }
}

}  // namespace
