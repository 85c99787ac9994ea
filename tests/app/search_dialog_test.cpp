// The 择时 dialog as a user drives it: open it, search, click a moment found,
// stop a long search, and find the last conditions again.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"
#include "qmpan/place_control.h"
#include "qmpan/search_dialog.h"
#include "search/clause_parser.h"
#include "search/moment_search.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

search::Condition conditionOf(std::initializer_list<const char*> texts) {
    search::Condition condition;
    for (const char* t : texts) condition.push_back(*search::parseClause(t).clause);
    return condition;
}

class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->setClock([] { return beijingTime(QDate(2026, 12, 13), QTime(9, 30)); });
        window->show();
    }

    qmpan::SearchDialog* open() {
        QAction* action = window->findChild<QAction*>(qs(names::SearchAction));
        EXPECT_NE(action, nullptr);
        if (action) action->trigger();
        return window->searchDialog();
    }

    void setRange(qmpan::SearchDialog* d, const QDate& from, const QDate& to) {
        named<QDateEdit>(d, names::SearchFrom)->setDate(from);
        named<QDateEdit>(d, names::SearchTo)->setDate(to);
    }

    // Presses 查找 and waits until the search reports its end.
    void search(qmpan::SearchDialog* d) {
        QSignalSpy finished(d, &qmpan::SearchDialog::searchFinished);
        press(d, names::SearchStart);
        ASSERT_TRUE(finished.wait(20000));
    }

    std::unique_ptr<qmpan::MainWindow> window;
};

TEST_F(SearchDialogTest, OpensOnceFromTheMenuAndFromTheChartPage) {
    qmpan::SearchDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->parentWidget(), window.get());
    // The next 30 days, the first one today.
    EXPECT_EQ(named<QDateEdit>(d, names::SearchFrom)->date(), QDate(2026, 12, 13));
    EXPECT_EQ(named<QDateEdit>(d, names::SearchTo)->date(), QDate(2027, 1, 11));
    d->hide();
    press(window->chartPage(), names::ChartSearchButton);
    EXPECT_EQ(window->searchDialog(), d);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SearchDialogTest, ASearchFillsTheListAndAClickShowsThatChart) {
    qmpan::SearchDialog* d = open();
    setRange(d, QDate(2026, 12, 13), QDate(2027, 1, 12));
    d->setCondition(conditionOf({"开门@坤", "值符@坤", "not 空@坤", "no 伏吟"}));
    setBox(d, names::SearchMethod, QStringLiteral("拆补"));
    search(d);

    const search::SearchOutcome expected = search::findMoments(d->request());
    QTreeWidget* list = named<QTreeWidget>(d, names::SearchResults);
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(expected.hits.size()));
    ASSERT_GE(list->topLevelItemCount(), 2);
    QTreeWidgetItem* second = list->topLevelItem(1);
    EXPECT_EQ(second->text(0), QStringLiteral("2026-12-19 20:00 戌时"));
    EXPECT_EQ(second->text(1), QStringLiteral("拆补"));
    EXPECT_EQ(second->text(2), QStringLiteral("阴遁4局"));
    EXPECT_EQ(second->text(3), QStringLiteral("坤宫：开门 值符 不空；无伏吟"));
    EXPECT_NE(labelText(d, names::SearchStatus).find("共找到 7 个"), std::string::npos);

    list->scrollToItem(second);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(second).center());
    const CivilMoment moment{2026, 12, 19, 20, 0};
    ASSERT_TRUE(window->chartPage()->shownChart());
    EXPECT_EQ(window->chartPage()->shownChart()->header.moment, moment);
    expectPageShows(window.get(), chart::computeChart({moment, ChartMethod::ChaiBu}));

    // The click brings the main window to the front, and ← and → step from
    // the chart shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), Qt::Key_Right);
    expectPageShows(window.get(), chart::computeChart({{2026, 12, 19, 22, 0}, ChartMethod::ChaiBu}));

    // On another calendar the list is out of date: a click says so and draws nothing.
    window->setCalendarMode(calendar::CalendarMode::Formula);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(window->chartPage()->shownChart()->header.moment, (CivilMoment{2026, 12, 19, 22, 0}));
    EXPECT_NE(labelText(d, names::SearchStatus).find("请重新查找"), std::string::npos);
}

// The search walks the hours of the date page's place and clock, says so,
// and a click draws the moment found by those rules, never by others.
TEST_F(SearchDialogTest, SearchesInThePlacesTimeAndKnowsWhenTheRulesChange) {
    // True solar time at 87°36′ E, typed by hand: no zone data needed.
    named<QComboBox>(window.get(), "时间基准")->setCurrentIndex(3);
    named<QSpinBox>(window.get(), "经度_度")->setValue(87);
    named<QSpinBox>(window.get(), "经度_分")->setValue(36);
    const place::TimeRules rules = window->findChild<qmpan::PlaceControl*>()->rules();
    ASSERT_EQ(rules.basis, place::TimeBasis::True);

    qmpan::SearchDialog* d = open();
    EXPECT_EQ(labelText(d, names::SearchRules), "按真太阳时 · 东经87°36′");
    setRange(d, QDate(2026, 12, 13), QDate(2026, 12, 20));
    d->setCondition(conditionOf({"开门@坤"}));
    setBox(d, names::SearchMethod, QStringLiteral("拆补"));
    search(d);
    EXPECT_EQ(d->request().rules, rules);
    const search::SearchOutcome expected = search::findMoments(d->request());
    search::SearchRequest inBeijing = d->request();
    inBeijing.rules = {};
    ASSERT_FALSE(expected.hits.empty());
    EXPECT_NE(expected.hits, search::findMoments(inBeijing).hits);
    QTreeWidget* list = named<QTreeWidget>(d, names::SearchResults);
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(expected.hits.size()));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    const search::Hit& first = expected.hits.front();
    ASSERT_TRUE(window->chartPage()->shownChart());
    EXPECT_EQ(*window->chartPage()->shownChart(),
              chart::computeChart({first.moment, ChartMethod::ChaiBu, calendar::DefaultCalendarMode, rules}));

    // Back to Beijing time: the dialog says so, and the old list is refused.
    named<QComboBox>(window.get(), "时间基准")->setCurrentIndex(0);
    EXPECT_EQ(labelText(d, names::SearchRules), "按北京时间");
    const chart::Chart shown = *window->chartPage()->shownChart();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(window->chartPage()->shownChart()->header.moment, shown.header.moment);
    EXPECT_NE(labelText(d, names::SearchStatus).find("请重新查找"), std::string::npos);
}

// The method list is the method table, 置闰 and 茅山 included, then 全部.
TEST_F(SearchDialogTest, OffersEveryMethodOfTheTableThenAll) {
    qmpan::SearchDialog* d = open();
    QComboBox* methods = named<QComboBox>(d, "择时_方法");
    ASSERT_NE(methods, nullptr);
    QStringList offered;
    for (int i = 0; i < methods->count(); ++i) offered << methods->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("拆补"), QStringLiteral("阴盘"), QStringLiteral("天乙"),
                                    QStringLiteral("置闰"), QStringLiteral("茅山"), QStringLiteral("全部")}));
}

TEST_F(SearchDialogTest, StopEndsALongSearchThatShowsItsProgress) {
    qmpan::SearchDialog* d = open();
    // Two centuries, by all three methods, for something no chart shows.
    setRange(d, QDate(1900, 1, 1), QDate(2099, 12, 31));
    setBox(d, names::SearchMethod, QStringLiteral("全部"));
    d->setCondition(conditionOf({"开门@坤", "not 开门@坤"}));
    QSignalSpy finished(d, &qmpan::SearchDialog::searchFinished);
    press(d, names::SearchStart);
    EXPECT_TRUE(d->isSearching());
    QProgressBar* progress = named<QProgressBar>(d, names::SearchProgress);
    EXPECT_TRUE(progress->isVisible());
    // The window goes on handling events: the progress reports arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() >= 1; }, 20000));
    press(d, names::SearchStop);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(d->isSearching());
    EXPECT_LT(progress->value(), 100);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_NE(labelText(d, names::SearchStatus).find("已停止"), std::string::npos);
    EXPECT_EQ(named<QTreeWidget>(d, names::SearchResults)->topLevelItemCount(), 0);

    // Closing the dialog stops its search as well.
    press(d, names::SearchStart);
    EXPECT_TRUE(d->isSearching());
    d->close();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(d->isSearching());
}

TEST_F(SearchDialogTest, RowsAreBuiltFromListsAndRemembered) {
    qmpan::SearchDialog* d = open();
    d->setCondition(conditionOf({"天遁@日干"}));
    press(d, names::SearchAddRow);
    QWidget* row = named<QWidget>(d, names::clauseRow(2));
    ASSERT_NE(row, nullptr);
    setBox(row, names::ClausePresence, QStringLiteral("无"));
    setBox(row, names::ClauseKind, QStringLiteral("九星"));
    setBox(row, names::ClauseValue, QStringLiteral("天芮"));
    setBox(row, names::ClausePlace, QStringLiteral("离宫（正南）"));
    press(d, names::SearchAddRow);
    QWidget* third = named<QWidget>(d, names::clauseRow(3));
    setBox(third, names::ClauseKind, QStringLiteral("伏吟反吟"));
    EXPECT_FALSE(named<QComboBox>(third, names::ClausePlace)->isEnabled());
    setBox(third, names::ClausePresence, QStringLiteral("无"));
    setBox(third, names::ClauseValue, QStringLiteral("伏吟或反吟"));
    press(d, names::SearchAddRow);
    QWidget* fourth = named<QWidget>(d, names::clauseRow(4));
    setBox(fourth, names::ClauseKind, QStringLiteral("门迫"));
    EXPECT_FALSE(named<QComboBox>(fourth, names::ClauseValue)->isEnabled());
    press(fourth, names::ClauseRemove);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d->findChildren<QWidget*>(names::clauseRow(4)).isEmpty());

    const search::Condition chosen = conditionOf({"天遁@日干", "not 天芮@离", "not 伏反吟"});
    EXPECT_EQ(d->condition(), chosen);
    setBox(d, names::SearchMethod, QStringLiteral("阴盘"));
    setRange(d, QDate(2026, 12, 13), QDate(2026, 12, 14));
    search(d);

    // A new run of the program opens the dialog with the same choices.
    window.reset();
    SetUp();
    qmpan::SearchDialog* again = open();
    EXPECT_EQ(again->condition(), chosen);
    EXPECT_EQ(boxText(again, names::SearchMethod), QStringLiteral("阴盘"));
    EXPECT_EQ(again->request().methods, std::vector<ChartMethod>{ChartMethod::YinPan});
}

}  // namespace
