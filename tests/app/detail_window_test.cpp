// The palace detail window, opened by a double click on a palace frame.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <memory>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "interpret/mark_notes.h"
#include "interpret/notes.h"
#include "qmdetail/palace_detail_window.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;


class DetailWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->show();
    }
    void draw(const CivilMoment& m, ChartMethod method = ChartMethod::ChaiBu) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), qmpan::methodButtonName(method));
    }
    qmdetail::PalaceDetailWindow* openFor(const std::string& trigram) {
        sendDoubleClick(named<QWidget>(window.get(), names::palaceFrame(trigram)));
        return window->detailWindow();
    }
    // The captions and notes the window shows.
    void expectPages(qmdetail::PalaceDetailWindow* detail, const std::array<std::string, 9>& captions,
                     const std::array<std::string, 9>& notes) {
        auto* tabs = named<QTabWidget>(detail, names::DetailTabs);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 10);
        EXPECT_EQ(tabs->currentIndex(), 0);
        for (int i = 0; i < 9; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(tabs->tabText(i).toStdString(), captions[k]) << "page " << i + 1;
            EXPECT_EQ(labelText(detail, names::DetailNotes[k]), notes[k]) << "page " << i + 1;
        }
    }

    std::unique_ptr<qmpan::MainWindow> window;
};

std::string note(std::string_view text) { return std::string(text); }

TEST_F(DetailWindowTest, DoubleClickOnZhenShowsItsFirstNinePages) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m);
    const chart::Chart c = chart::computeChart({m, ChartMethod::ChaiBu});
    const chart::PalaceCell& zhen = *c.palaceOf("震");
    qmdetail::PalaceDetailWindow* detail = openFor("震");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(detail->isModal());
    EXPECT_EQ(detail->parentWidget(), window.get());
    EXPECT_EQ(labelText(detail, names::DetailCaption), "   震宫的具体信息（拆补 2024年3月5日14时7分）：");

    const std::string pattern = zhen.heavenStem + "加" + zhen.earthStem;
    const std::string hiddenPattern = zhen.hiddenStem + "加" + zhen.earthStem;
    expectPages(detail,
                {pattern, hiddenPattern, zhen.spirit, zhen.star, zhen.gate, "震宫", zhen.hiddenStem, zhen.heavenStem,
                 zhen.earthStem},
                {note(interpret::stemCombinationText(pattern)), note(interpret::stemCombinationText(hiddenPattern)),
                 note(interpret::spiritText(zhen.spirit)), interpret::starNotesForLabel(zhen.star),
                 note(interpret::gateText(zhen.gate)), note(interpret::palaceText("震宫")),
                 note(interpret::stemText(zhen.hiddenStem)), note(interpret::stemText(zhen.heavenStem)),
                 note(interpret::stemText(zhen.earthStem))});
    EXPECT_NE(labelText(detail, names::DetailNotes[2]), note(interpret::SpiritDefault));

    named<QPushButton>(detail, names::DetailCloseButton)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->detailWindow(), nullptr);
}

TEST_F(DetailWindowTest, TheLodgedStarPageShowsBothStars) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m);
    const chart::Chart c = chart::computeChart({m, ChartMethod::ChaiBu});
    const chart::PalaceCell* lodged = nullptr;
    for (const chart::PalaceCell& cell : c.palaces) {
        if (cell.star.ends_with("禽芮")) lodged = &cell;
    }
    ASSERT_NE(lodged, nullptr);
    qmdetail::PalaceDetailWindow* detail = openFor(lodged->trigram);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(named<QTabWidget>(detail, names::DetailTabs)->tabText(3).toStdString(), lodged->star);
    const std::string shown = labelText(detail, names::DetailNotes[3]);
    EXPECT_EQ(shown, interpret::starNotesForLabel(lodged->star));
    EXPECT_NE(shown.find(interpret::starText("天禽")), std::string::npos);
    EXPECT_NE(shown.find(interpret::starText("天芮")), std::string::npos);
}

TEST_F(DetailWindowTest, OneWindowIsRefreshedAndTheMainWindowStaysUsable) {
    draw({2024, 3, 5, 14, 7});
    qmdetail::PalaceDetailWindow* first = openFor("震");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    named<QTabWidget>(first, names::DetailTabs)->setCurrentIndex(5);

    // The main window goes on working: step the chart while the window is open.
    press(window.get(), names::NextButton);
    const chart::Chart& later = *window->chartPage()->shownChart();
    EXPECT_EQ(labelText(window.get(), names::CivilDateLine), later.header.civilDateLine);

    qmdetail::PalaceDetailWindow* second = openFor("乾");
    EXPECT_EQ(second, first);
    EXPECT_EQ(window->findChildren<qmdetail::PalaceDetailWindow*>().size(), 1);
    EXPECT_EQ(labelText(second, names::DetailCaption), "   乾宫的具体信息（拆补 2024年3月5日16时7分）：");
    EXPECT_EQ(named<QTabWidget>(second, names::DetailTabs)->currentIndex(), 0);
    const chart::PalaceCell& qian = *later.palaceOf("乾");
    EXPECT_EQ(named<QTabWidget>(second, names::DetailTabs)->tabText(0).toStdString(), qian.heavenStem + "加" + qian.earthStem);
}

TEST_F(DetailWindowTest, BeforeAnyChartItShowsTheNotesOfTheDesignTexts) {
    qmdetail::PalaceDetailWindow* detail = openFor("坎");
    ASSERT_NE(detail, nullptr);
    const chart::PalaceCell* shown = window->chartPage()->shownCell(QStringLiteral("坎"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(labelText(detail, names::DetailCaption), "   坎宫的具体信息：");
    EXPECT_EQ(labelText(detail, names::DetailNotes[4]), note(interpret::gateText(shown->gate)));
    EXPECT_EQ(labelText(detail, names::DetailNotes[3]), interpret::starNotesForLabel(shown->star));
    EXPECT_NE(labelText(detail, names::DetailNotes[4]), note(interpret::GateDefault));
    EXPECT_NE(labelText(detail, names::DetailNotes[0]), note(interpret::StemCombinationDefault));
    // No chart, no marks to list.
    EXPECT_EQ(named<QTabWidget>(detail, names::DetailTabs)->tabText(9), QStringLiteral("格局"));
    EXPECT_TRUE(qs(labelText(detail, names::DetailNotes[9])).startsWith(QStringLiteral("尚未起局")));
}

// 2024-03-18 04:00 拆补: 坤 shows the 地假 tag, the punishment box, the void
// and horse marks, and its gate 杜门 (wood) overcomes the palace (earth); its
// heaven stem 己 is not in its tomb. 巽's heaven stem 辛 is.
TEST_F(DetailWindowTest, TheTenthPageListsThePalaceMarksThenTheTwoReadings) {
    draw({2024, 3, 18, 4, 0});
    const chart::Chart& c = *window->chartPage()->shownChart();
    qmdetail::PalaceDetailWindow* detail = openFor("坤");
    ASSERT_NE(detail, nullptr);
    auto* tabs = named<QTabWidget>(detail, names::DetailTabs);
    ASSERT_EQ(tabs->count(), 10);
    EXPECT_EQ(tabs->tabText(9), QStringLiteral("格局"));
    const QString page = qs(labelText(detail, names::DetailNotes[9]));

    // Every mark the palace shows, in reading order, each with its note.
    const std::vector<std::string> headings = {
        "【遁甲格：地假】", "【六仪击刑】", "【空亡】", "【驿马】", "【天盘干长生：沐冠】", "【地盘干长生：沐冠】",
        "【旺相休囚：旺】", "【暗干：壬】", "【地盘八神：六】", "【值使八神：螣蛇】", "【月将：辰】", "【建除：定】",
        "【天将：阴】", "【月将：巳】", "【建除：执】", "【天将：玄】", "【门迫：成立】", "【入墓：不成立】"};
    qsizetype at = -1;
    for (const std::string& heading : headings) {
        const qsizetype next = page.indexOf(qs(heading));
        EXPECT_GT(next, at) << heading;
        at = std::max(at, next);
    }
    const std::vector<interpret::MarkNote> marks = interpret::palaceMarkNotes(c, 6);
    ASSERT_EQ(marks.size(), headings.size() - 2);
    for (const interpret::MarkNote& mark : marks) {
        EXPECT_TRUE(page.contains(qs("【" + mark.name + "】\n" + mark.note))) << mark.name;
    }
    const std::vector<interpret::PalaceReading> readings = interpret::palaceReadings(c, 6);
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_TRUE(page.endsWith(qs("【入墓：不成立】\n" + readings[1].note)));
    EXPECT_TRUE(page.contains(qs("【门迫：成立】\n" + readings[0].note)));

    // 巽's stem sits in its tomb; its gate does not press the palace.
    openFor("巽");
    const QString xun = qs(labelText(detail, names::DetailNotes[9]));
    EXPECT_TRUE(xun.contains(QStringLiteral("【门迫：不成立】")));
    EXPECT_TRUE(xun.contains(QStringLiteral("【入墓：成立】")));
    EXPECT_FALSE(xun.contains(QStringLiteral("【遁甲格")));

    // The nine pages before it are those of the palace as ever.
    const chart::PalaceCell& x = *c.palaceOf("巽");
    EXPECT_EQ(tabs->tabText(0).toStdString(), x.heavenStem + "加" + x.earthStem);
    EXPECT_EQ(labelText(detail, names::DetailNotes[4]), note(interpret::gateText(x.gate)));
}

TEST(DetailPages, MissingKeysGiveTheTableDefaults) {
    chart::PalaceCell cell;
    cell.trigram = "中";
    cell.heavenStem = "甲";
    cell.spirit = "天地";
    cell.star = "天地";
    const auto pages = qmdetail::detailPagesFor(cell);
    EXPECT_EQ(pages[0].caption, QStringLiteral("甲加"));
    EXPECT_EQ(pages[0].note.toStdString(), note(interpret::StemCombinationDefault));
    EXPECT_EQ(pages[2].note.toStdString(), note(interpret::SpiritDefault));
    EXPECT_EQ(pages[3].note.toStdString(), note(interpret::StarDefault));
    EXPECT_EQ(pages[4].note.toStdString(), note(interpret::GateDefault));
    EXPECT_EQ(pages[5].note.toStdString(), note(interpret::PalaceDefault));
    EXPECT_EQ(pages[6].note.toStdString(), note(interpret::StemDefault));
}

// The detail window as a window of its own: its place, its keys, and how it
// follows the chart.
class DetailWindowPlaceTest : public DetailWindowTest {
protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        window->setClock([] { return beijingTime(QDate(2024, 3, 5), QTime(5, 7)); });
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QRect palaceOnScreen(const char* trigram) const {
        const QWidget* frame = named<QWidget>(window.get(), names::palaceFrame(trigram));
        return {frame->mapToGlobal(QPoint(0, 0)), frame->size()};
    }
};

TEST_F(DetailWindowPlaceTest, IsADialogOfTheMainWindowBesideThePalaceAndOnScreen) {
    draw({2024, 3, 5, 14, 7});
    qmdetail::PalaceDetailWindow* detail = openFor("坎");
    ASSERT_NE(detail, nullptr);
    // A dialog-type window with the main window as its transient parent: the
    // window manager keeps it above the main window.
    EXPECT_EQ(detail->windowType(), Qt::Dialog);
    ASSERT_NE(detail->windowHandle(), nullptr);
    EXPECT_EQ(detail->windowHandle()->transientParent(), window->windowHandle());
    const QRect available = detail->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(detail->frameGeometry()));

    // Narrow enough to fit beside a palace of this small screen: right of 坎,
    // its top level with the palace's; left of 兑, which has too little room
    // on its right.
    const QRect kan = palaceOnScreen("坎");
    const QRect dui = palaceOnScreen("兑");
    const int width = available.right() - dui.right();
    ASSERT_LT(kan.right() + width + 20, available.right());
    ASSERT_LT(width + 20, dui.left() - available.left());
    detail->resize(width, 150);
    openFor("坎");
    EXPECT_GT(detail->frameGeometry().left(), kan.right());
    EXPECT_EQ(detail->frameGeometry().top(), kan.top());
    openFor("兑");
    EXPECT_LT(detail->frameGeometry().right(), dui.left());
    EXPECT_EQ(detail->frameGeometry().top(), dui.top());
    EXPECT_TRUE(available.contains(detail->frameGeometry()));
}

TEST_F(DetailWindowPlaceTest, EscClosesItFromItselfAndFromTheMainWindow) {
    draw({2024, 3, 5, 14, 7});
    qmdetail::PalaceDetailWindow* detail = openFor("震");
    ASSERT_NE(detail, nullptr);
    detail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
    QTest::keyClick(detail, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->detailWindow(), nullptr);

    openFor("震");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->detailWindow(), nullptr);
}

TEST_F(DetailWindowPlaceTest, FollowsTheChartForTheSamePalaceOnTheSamePage) {
    draw({2024, 3, 5, 14, 7});
    qmdetail::PalaceDetailWindow* detail = openFor("震");
    ASSERT_NE(detail, nullptr);
    auto* tabs = named<QTabWidget>(detail, names::DetailTabs);
    tabs->setCurrentIndex(4);
    const auto expectShowsZhenOf = [&](const char* chartName) {
        const chart::Chart& c = *window->chartPage()->shownChart();
        const chart::PalaceCell& zhen = *c.palaceOf("震");
        EXPECT_EQ(labelText(detail, names::DetailCaption), std::string("   震宫的具体信息（") + chartName + "）：");
        EXPECT_EQ(tabs->tabText(0).toStdString(), zhen.heavenStem + "加" + zhen.earthStem);
        EXPECT_EQ(labelText(detail, names::DetailNotes[4]), note(interpret::gateText(zhen.gate)));
        EXPECT_EQ(labelText(detail, names::DetailNotes[2]), note(interpret::spiritText(zhen.spirit)));
        EXPECT_EQ(qs(labelText(detail, names::DetailNotes[9])), qmdetail::marksPageFor(c, 3).note);
        EXPECT_EQ(tabs->currentIndex(), 4);
    };
    press(window.get(), names::NextButton);  // a step
    expectShowsZhenOf("拆补 2024年3月5日16时7分");
    press(window.get(), names::ChartNowButton);  // 现在
    expectShowsZhenOf("拆补 2024年3月5日5时7分");
    draw({1987, 11, 23, 5, 40}, ChartMethod::YinPan);  // a new chart by another method
    expectShowsZhenOf("阴盘 1987年11月23日5时40分");
    EXPECT_EQ(window->detailWindow(), detail);
}

}  // namespace
