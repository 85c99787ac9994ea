// The palace detail window, opened by a double click on a palace frame.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "interpret/notes.h"
#include "qmdetail/palace_detail_window.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

constexpr std::array<const char*, 9> NoteLabels = {"格局信息",  "阴干格局信息", "八神信息",
                                                   "九星信息",  "八门信息",     "宫位信息",
                                                   "天干阴干信息", "天干信息",   "地盘干信息"};

class DetailWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<qmpan::MainWindow>();
        window->show();
    }
    void draw(const CivilMoment& m) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), "按钮8");
    }
    qmdetail::PalaceDetailWindow* openFor(const std::string& trigram) {
        sendDoubleClick(named<QWidget>(window.get(), trigram + "宫_外形框"));
        return window->detailWindow();
    }
    // The captions and notes the window shows.
    void expectPages(qmdetail::PalaceDetailWindow* detail, const std::array<std::string, 9>& captions,
                     const std::array<std::string, 9>& notes) {
        auto* tabs = named<QTabWidget>(detail, "选择夹1");
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 9);
        EXPECT_EQ(tabs->currentIndex(), 0);
        for (int i = 0; i < 9; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(tabs->tabText(i).toStdString(), captions[k]) << "page " << i + 1;
            EXPECT_EQ(labelText(detail, NoteLabels[k]), notes[k]) << "page " << i + 1;
        }
    }

    std::unique_ptr<qmpan::MainWindow> window;
};

std::string note(std::string_view text) { return std::string(text); }

TEST_F(DetailWindowTest, DoubleClickOnZhenShowsItsNinePages) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m);
    const chart::Chart c = chart::computeChart(m, ChartMethod::ChaiBu);
    const chart::PalaceCell& zhen = *c.palaceOf("震");
    qmdetail::PalaceDetailWindow* detail = openFor("震");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(detail->isModal());
    EXPECT_EQ(detail->parentWidget(), window.get());
    EXPECT_EQ(labelText(detail, "标签2"), "   震宫的具体信息：");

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
    EXPECT_NE(labelText(detail, "八神信息"), note(interpret::SpiritDefault));

    named<QPushButton>(detail, "关闭按钮")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->detailWindow(), nullptr);
}

TEST_F(DetailWindowTest, TheLodgedStarPageShowsBothStars) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m);
    const chart::Chart c = chart::computeChart(m, ChartMethod::ChaiBu);
    const chart::PalaceCell* lodged = nullptr;
    for (const chart::PalaceCell& cell : c.palaces) {
        if (cell.star.ends_with("禽芮")) lodged = &cell;
    }
    ASSERT_NE(lodged, nullptr);
    qmdetail::PalaceDetailWindow* detail = openFor(lodged->trigram);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(named<QTabWidget>(detail, "选择夹1")->tabText(3).toStdString(), lodged->star);
    const std::string shown = labelText(detail, "九星信息");
    EXPECT_EQ(shown, interpret::starNotesForLabel(lodged->star));
    EXPECT_NE(shown.find(interpret::starText("天禽")), std::string::npos);
    EXPECT_NE(shown.find(interpret::starText("天芮")), std::string::npos);
}

TEST_F(DetailWindowTest, OneWindowIsRefreshedAndTheMainWindowStaysUsable) {
    draw({2024, 3, 5, 14, 7});
    qmdetail::PalaceDetailWindow* first = openFor("震");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    named<QTabWidget>(first, "选择夹1")->setCurrentIndex(5);

    // The main window goes on working: step the chart while the window is open.
    press(window.get(), "后翻");
    const chart::Chart& later = *window->chartPage()->shownChart();
    EXPECT_EQ(labelText(window.get(), "公历时间信息"), later.header.civilDateLine);
    // The open window keeps its snapshot until the next double click.
    EXPECT_EQ(labelText(first, "标签2"), "   震宫的具体信息：");

    qmdetail::PalaceDetailWindow* second = openFor("乾");
    EXPECT_EQ(second, first);
    EXPECT_EQ(window->findChildren<qmdetail::PalaceDetailWindow*>().size(), 1);
    EXPECT_EQ(labelText(second, "标签2"), "   乾宫的具体信息：");
    EXPECT_EQ(named<QTabWidget>(second, "选择夹1")->currentIndex(), 0);
    const chart::PalaceCell& qian = *later.palaceOf("乾");
    EXPECT_EQ(named<QTabWidget>(second, "选择夹1")->tabText(0).toStdString(), qian.heavenStem + "加" + qian.earthStem);
}

TEST_F(DetailWindowTest, BeforeAnyChartItShowsTheNotesOfTheDesignTexts) {
    qmdetail::PalaceDetailWindow* detail = openFor("坎");
    ASSERT_NE(detail, nullptr);
    const qmpan::ShownPalace shown = window->chartPage()->shownPalace(QStringLiteral("坎"));
    EXPECT_EQ(labelText(detail, "八门信息"), note(interpret::gateText(shown.gate.toStdString())));
    EXPECT_EQ(labelText(detail, "九星信息"), interpret::starNotesForLabel(shown.star.toStdString()));
    EXPECT_NE(labelText(detail, "八门信息"), note(interpret::GateDefault));
    EXPECT_NE(labelText(detail, "格局信息"), note(interpret::StemCombinationDefault));
}

TEST(DetailPages, MissingKeysGiveTheTableDefaults) {
    const auto pages = qmdetail::detailPagesFor({QStringLiteral("中"), QStringLiteral("甲"), QString(), QString(),
                                                 QStringLiteral("天地"), QStringLiteral("天地"), QString()});
    EXPECT_EQ(pages[0].caption, QStringLiteral("甲加"));
    EXPECT_EQ(pages[0].note.toStdString(), note(interpret::StemCombinationDefault));
    EXPECT_EQ(pages[2].note.toStdString(), note(interpret::SpiritDefault));
    EXPECT_EQ(pages[3].note.toStdString(), note(interpret::StarDefault));
    EXPECT_EQ(pages[4].note.toStdString(), note(interpret::GateDefault));
    EXPECT_EQ(pages[5].note.toStdString(), note(interpret::PalaceDefault));
    EXPECT_EQ(pages[6].note.toStdString(), note(interpret::StemDefault));
}

}  // namespace
