// The chart page's display: colours, emphasis, marks, the ring switches and
// the hover note.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <functional>
#include <memory>

#include "chart/chart.h"
#include "gui_test_support.h"
#include "interpret/mark_notes.h"
#include "interpret/notes.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"
#include "qmpan/moment_step.h"
#include "qmpan/object_names.h"
#include "qmpan/palace_frame.h"

namespace {

using namespace qmpan::testing;
using calendar::CivilMoment;
using chart::ChartMethod;

QColor textColour(const QObject* root, const QString& name) {
    const QWidget* widget = named<QWidget>(root, name);
    return widget ? widget->palette().color(QPalette::WindowText) : QColor();
}

QColor asColour(const chart::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The first moment, in two-hour steps from `start`, whose chart and the one
// two hours later satisfy `wanted`.
CivilMoment findStep(CivilMoment start, ChartMethod method,
                     const std::function<bool(const chart::Chart&, const chart::Chart&)>& wanted) {
    for (int i = 0; i < 2000; ++i) {
        const CivilMoment next = qmpan::stepByHours(start, 2);
        if (wanted(chart::computeChart({start, method}), chart::computeChart({next, method}))) return start;
        start = next;
    }
    ADD_FAILURE() << "no such pair of charts found";
    return start;
}

class ChartPageTest : public ::testing::Test {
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
    QPlainTextEdit* info() const { return named<QPlainTextEdit>(window.get(), names::InfoBox); }

    std::unique_ptr<qmpan::MainWindow> window;
};

TEST_F(ChartPageTest, TextsTakeTheColoursOfTheChartTables) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m);
    const chart::Chart c = chart::computeChart({m, ChartMethod::ChaiBu});
    int lodged = 0;
    for (const chart::PalaceCell& cell : c.palaces) {
        const std::string& x = cell.trigram;
        EXPECT_EQ(textColour(window.get(), names::inPalace(names::Spirit, x)), asColour(*chart::colourOf(cell.spirit, c.colours.spirits)));
        EXPECT_EQ(textColour(window.get(), names::inPalace(names::Gate, x)), asColour(*chart::colourOf(cell.gate, c.colours.gates)));
        EXPECT_EQ(textColour(window.get(), names::inPalace(names::HeavenStem, x)),
                  asColour(*chart::colourOf(cell.heavenStem, c.colours.stems)));
        EXPECT_EQ(textColour(window.get(), names::inPalace(names::EarthStem, x)),
                  asColour(*chart::colourOf(cell.earthStem, c.colours.stems)));
        if (cell.star.ends_with("禽芮")) {
            ++lodged;
            EXPECT_EQ(textColour(window.get(), names::inPalace(names::Star, x)), QColor(223, 119, 70));
        } else {
            EXPECT_EQ(textColour(window.get(), names::inPalace(names::Star, x)), asColour(*chart::colourOf(cell.star, c.colours.stars)));
        }
        const auto* frame = named<qmpan::PalaceFrame>(window.get(), names::palaceFrame(x));
        EXPECT_EQ(frame->borderColour(), asColour(cell.frameColour)) << x;
    }
    EXPECT_EQ(lodged, 1);
}

TEST_F(ChartPageTest, OnlyTheLabelShowingZhiFuIsBold) {
    // Two charts whose 值符 stand in different palaces.
    const CivilMoment m = findStep({2024, 3, 5, 0, 0}, ChartMethod::ChaiBu, [](const chart::Chart& a, const chart::Chart& b) {
        for (int r = 1; r <= 8; ++r) {
            if (a.palace(r).spirit == "值符") return b.palace(r).spirit != "值符";
        }
        return false;
    });
    draw(m);
    for (int step = 0; step < 2; ++step) {
        if (step == 1) press(window.get(), names::NextButton);
        const chart::Chart& c = *window->chartPage()->shownChart();
        int bold = 0;
        for (const chart::PalaceCell& cell : c.palaces) {
            const QWidget* label = named<QWidget>(window.get(), names::inPalace(names::Spirit, cell.trigram));
            EXPECT_EQ(label->font().bold(), cell.spirit == "值符") << cell.trigram;
            bold += label->font().bold() ? 1 : 0;
        }
        EXPECT_EQ(bold, 1);
    }
}

TEST_F(ChartPageTest, EachChartShowsOnlyItsOwnMarks) {
    struct Wanted {
        const char* what;
        std::function<bool(const chart::Chart&, const chart::Chart&)> pair;
    };
    const auto someVoidGoes = [](const chart::Chart& a, const chart::Chart& b) {
        for (int r = 1; r <= 8; ++r) {
            if (a.palace(r).isVoid && !b.palace(r).isVoid) return true;
        }
        return false;
    };
    const auto somePatternGoes = [](const chart::Chart& a, const chart::Chart& b) {
        for (int r = 1; r <= 8; ++r) {
            if (!a.palace(r).dunjiaPattern.empty() && b.palace(r).dunjiaPattern.empty()) return true;
        }
        return false;
    };
    const auto somePunishmentGoes = [](const chart::Chart& a, const chart::Chart& b) {
        for (int r = 1; r <= 8; ++r) {
            if (a.palace(r).hasPunishment && !b.palace(r).hasPunishment) return true;
        }
        return false;
    };
    const auto titleGoes = [](const chart::Chart& a, const chart::Chart& b) {
        return !a.header.specialHourPattern.empty() && b.header.specialHourPattern.empty();
    };
    const std::vector<Wanted> cases = {{"void", someVoidGoes},
                                       {"pattern", somePatternGoes},
                                       {"punishment", somePunishmentGoes},
                                       {"special title", titleGoes}};
    for (const Wanted& wanted : cases) {
        SCOPED_TRACE(wanted.what);
        const CivilMoment m = findStep({2024, 3, 5, 0, 0}, ChartMethod::ChaiBu, wanted.pair);
        // The set-up button draws the first chart without a reset; the second
        // still must not show the first one's marks.
        draw(m);
        expectMarksOf(window.get(), *window->chartPage()->shownChart());
        draw(qmpan::stepByHours(m, 2));
        expectMarksOf(window.get(), *window->chartPage()->shownChart());
    }
}

TEST_F(ChartPageTest, YinPanChartHidesTheEarthSpiritRowOfAnEarlierChart) {
    const CivilMoment m{2024, 3, 5, 14, 7};
    draw(m, ChartMethod::ChaiBu);
    for (const char* x : {"坎", "离"}) EXPECT_TRUE(shownOnPage(window.get(), names::inPalace(names::EarthSpirit, x)));
    draw(m, ChartMethod::YinPan);
    const chart::Chart& c = *window->chartPage()->shownChart();
    for (const chart::PalaceCell& cell : c.palaces) {
        EXPECT_TRUE(cell.earthSpirit.empty());
        EXPECT_FALSE(shownOnPage(window.get(), names::inPalace(names::EarthSpirit, cell.trigram))) << cell.trigram;
        EXPECT_TRUE(shownOnPage(window.get(), names::gateSpirit(cell.trigram))) << cell.trigram;
    }
}

TEST_F(ChartPageTest, RingSwitchesToggleOnlyTheirOwnBoxesAndSurviveNewCharts) {
    const auto ringShown = [this](names::Name family) {
        int shown = 0;
        for (std::string_view y : ganzhi::BranchNames) {
            if (shownOnPage(window.get(), names::onRing(family, y))) ++shown;
        }
        return shown;
    };
    QLabel* generals = named<QLabel>(window.get(), names::GeneralRingSwitch);
    QLabel* building = named<QLabel>(window.get(), names::BuildingStarRingSwitch);
    ASSERT_TRUE(generals && building);
    EXPECT_EQ(generals->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(building->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(ringShown(names::MonthGeneralBox) + ringShown(names::GeneralBox) + ringShown(names::BuildingStarBox), 36);

    sendLeftPress(generals);
    EXPECT_EQ(generals->text(), QStringLiteral("显示"));
    EXPECT_EQ(ringShown(names::MonthGeneralBox), 0);
    EXPECT_EQ(ringShown(names::GeneralBox), 0);
    EXPECT_EQ(ringShown(names::BuildingStarBox), 12);

    draw({2024, 3, 5, 14, 7});
    press(window.get(), names::NextButton);
    EXPECT_EQ(ringShown(names::MonthGeneralBox) + ringShown(names::GeneralBox), 0);

    sendLeftPress(building);
    EXPECT_EQ(building->text(), QStringLiteral("显示"));
    EXPECT_EQ(ringShown(names::BuildingStarBox), 0);
    sendLeftPress(generals);
    EXPECT_EQ(generals->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(ringShown(names::MonthGeneralBox) + ringShown(names::GeneralBox), 24);
    EXPECT_EQ(ringShown(names::BuildingStarBox), 0);
    sendLeftPress(building);
    EXPECT_EQ(ringShown(names::BuildingStarBox), 12);
}

TEST_F(ChartPageTest, HoverWritesTheCombinationNoteOnlyWhenTheKeyChanges) {
    draw({2024, 3, 5, 14, 7});
    const chart::Chart& c = *window->chartPage()->shownChart();
    const auto keyOf = [&c](const char* trigram) {
        const chart::PalaceCell* cell = c.palaceOf(trigram);
        return cell->heavenStem + "加" + cell->earthStem;
    };
    const auto note = [](const std::string& key) { return qs(interpret::stemCombinationText(key)); };

    // The box names the palace before its note.
    sendEnter(named<QWidget>(window.get(), names::palaceFrame("坎")));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("【坎宫】") + note(keyOf("坎")));

    // Entering the same palace again (here through one of its labels) keeps
    // whatever the box holds.
    info()->setPlainText(QStringLiteral("不变"));
    sendEnter(named<QWidget>(window.get(), names::inPalace(names::HeavenStem, "坎")));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("不变"));

    // Another palace, entered through a label inside it.
    ASSERT_NE(keyOf("离"), keyOf("坎"));
    sendEnter(named<QWidget>(window.get(), names::inPalace(names::Gate, "离")));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("【离宫】") + note(keyOf("离")));
    sendEnter(named<QWidget>(window.get(), names::inPalace(names::EarthStem, "坎")));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("【坎宫】") + note(keyOf("坎")));

    // The centre's stems are no palace and no mark.
    info()->setPlainText(QStringLiteral("不变"));
    sendEnter(named<QWidget>(window.get(), names::CentreEarthStem));
    sendEnter(named<QWidget>(window.get(), names::CentreLodgedStem));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("不变"));
}

// A chart with many marks: 坤 holds the 地假 tag, the punishment box, the
// void and horse marks; the hour is titled 三奇得使, the banner reads 伏吟九星.
const CivilMoment MarkedMoment{2024, 3, 18, 4, 0};

void sendLeave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

TEST_F(ChartPageTest, HoveringAMarkNamesItAndShowsItsNote) {
    draw(MarkedMoment);
    const chart::Chart& c = *window->chartPage()->shownChart();
    const chart::PalaceCell& kun = *c.palaceOf("坤");
    ASSERT_EQ(kun.dunjiaPattern, "地假");
    ASSERT_TRUE(kun.hasPunishment && kun.isVoid && kun.hasHorse);
    ASSERT_EQ(c.header.specialHourPattern, "【 三奇得使 】");
    ASSERT_EQ(c.header.fuFanYinLine1 + c.header.fuFanYinLine2, "伏吟九星");

    using interpret::MarkKind;
    using chart::MarkSite;
    struct Case {
        QString widget;      // what the mouse comes onto
        MarkKind kind;
        MarkSite site;       // where the mark stands
        const char* heading; // how the box names it
    };
    const MarkSite kunSite = MarkSite::inPalace(ganzhi::Palace::Kun);
    const MarkSite whole = MarkSite::wholeChart();
    const std::vector<Case> cases = {
        {names::inPalace(names::Pattern, "坤"), MarkKind::DunjiaPattern, kunSite, "坤宫 遁甲格：地假"},
        {names::inPalace(names::Punishment, "坤"), MarkKind::Punishment, kunSite, "坤宫 六仪击刑"},
        {names::inPalace(names::Void, "坤"), MarkKind::Void, kunSite, "坤宫 空亡"},
        {names::inPalace(names::Horse, "坤"), MarkKind::Horse, kunSite, "坤宫 驿马"},
        {names::inPalace(names::HeavenGrowth, "坤"), MarkKind::HeavenGrowthStage, kunSite, "坤宫 天盘干长生：沐冠"},
        {names::inPalace(names::EarthGrowth, "坤"), MarkKind::EarthGrowthStage, kunSite, "坤宫 地盘干长生：沐冠"},
        {names::inPalace(names::Seasonal, "坤"), MarkKind::SeasonalState, kunSite, "坤宫 旺相休囚：旺"},
        {qs(names::HiddenStemFrames[5]), MarkKind::HiddenStem, kunSite, "坤宫 暗干：壬"},
        {names::inPalace(names::HiddenStem, "坤"), MarkKind::HiddenStem, kunSite, "坤宫 暗干：壬"},
        {names::inPalace(names::EarthSpirit, "坤"), MarkKind::EarthSpirit, kunSite, "坤宫 地盘八神：六"},
        {names::gateSpirit("坤"), MarkKind::GateSpirit, kunSite, "坤宫 值使八神：螣蛇"},
        {qs(names::Seal), MarkKind::FuFanYinBanner, whole, "伏吟反吟：伏吟九星"},
        {qs(names::SpecialTitle), MarkKind::SpecialHour, whole, "时格：三奇得使"},
        {qs(names::CentreHiddenFrame), MarkKind::HiddenStem, MarkSite::centre(), "中五宫 暗干：丙"},
        {names::onRing(names::MonthGeneralBox, "子"), MarkKind::MonthGeneral, MarkSite::ringCell(ganzhi::Branch::Zi), "子位 月将：酉"},
        {names::onRing(names::BuildingStarBox, "午"), MarkKind::BuildingStar, MarkSite::ringCell(ganzhi::Branch::Wu), "午位 建除：平"},
        {names::onRing(names::GeneralBox, "申"), MarkKind::HeavenlyGeneral, MarkSite::ringCell(ganzhi::Branch::Shen), "申位 天将：玄"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.widget.toStdString());
        sendEnter(named<QWidget>(window.get(), k.widget));
        const std::optional<interpret::MarkNote> mark = interpret::markNoteAt(c.typed, k.kind, k.site);
        ASSERT_TRUE(mark.has_value());
        ASSERT_FALSE(mark->note.empty());
        EXPECT_EQ(info()->toPlainText(), QStringLiteral("【") + qs(k.heading) + QStringLiteral("】\n") +
                                             QString::fromStdString(mark->note));
    }

    // Off a mark, back on the palace: the palace's stem combination again.
    sendEnter(named<QWidget>(window.get(), names::palaceFrame("坤")));
    sendEnter(named<QWidget>(window.get(), names::inPalace(names::Pattern, "坤")));
    ASSERT_TRUE(info()->toPlainText().startsWith(QStringLiteral("【坤宫 遁甲格：地假】")));
    sendLeave(named<QWidget>(window.get(), names::inPalace(names::Pattern, "坤")));
    EXPECT_EQ(info()->toPlainText(), QStringLiteral("【坤宫】") + qs(interpret::stemCombinationText("己加己")));
}

// Before the first chart the board is a still picture: its marks explain
// nothing, and a palace gives the note of the stems it shows.
TEST_F(ChartPageTest, TheStillPictureHasNoMarkNotes) {
    ASSERT_FALSE(window->chartPage()->shownChart().has_value());
    info()->setPlainText(QStringLiteral("不变"));
    for (const char* mark : {"月将_外形框子", "图片框1", "暗干天干8"}) {
        sendEnter(named<QWidget>(window.get(), mark));
        EXPECT_EQ(info()->toPlainText(), QStringLiteral("不变")) << mark;
    }
    const chart::PalaceCell* kan = window->chartPage()->shownCell(QStringLiteral("坎"));
    ASSERT_NE(kan, nullptr);
    sendEnter(named<QWidget>(window.get(), "天干生旺死绝_坎"));
    EXPECT_EQ(info()->toPlainText(),
              QStringLiteral("【坎宫】") + qs(interpret::stemCombinationText(kan->heavenStem + "加" + kan->earthStem)));
}

TEST_F(ChartPageTest, ANewChartShowsTheNoteOfTheMarkStillUnderTheMouse) {
    draw(MarkedMoment);
    sendEnter(named<QWidget>(window.get(), names::onRing(names::MonthGeneralBox, "子")));
    ASSERT_TRUE(info()->toPlainText().startsWith(QStringLiteral("【子位 月将：酉】")));
    press(window.get(), names::NextButton);
    const std::string next = window->chartPage()->shownChart()->ringOf("子")->monthGeneral;
    EXPECT_TRUE(info()->toPlainText().startsWith(qs("【子位 月将：" + next + "】")))
        << info()->toPlainText().toStdString();

    // A mark of a palace the new chart leaves empty gives way to the palace.
    draw(MarkedMoment);
    sendEnter(named<QWidget>(window.get(), names::palaceFrame("坤")));
    sendEnter(named<QWidget>(window.get(), names::inPalace(names::Pattern, "坤")));
    CivilMoment plain = qmpan::stepByHours(MarkedMoment, 2);
    while (!chart::computeChart({plain, ChartMethod::ChaiBu}).palaceOf("坤")->dunjiaPattern.empty()) {
        plain = qmpan::stepByHours(plain, 2);
    }
    draw(plain);
    const chart::PalaceCell& kun = *window->chartPage()->shownChart()->palaceOf("坤");
    ASSERT_TRUE(kun.dunjiaPattern.empty());
    EXPECT_EQ(info()->toPlainText(),
              QStringLiteral("【坤宫】") + qs(interpret::stemCombinationText(kun.heavenStem + "加" + kun.earthStem)));

    // Nothing under the mouse: the box is cleared.
    sendLeave(named<QWidget>(window.get(), names::inPalace(names::Pattern, "坤")));
    sendLeave(named<QWidget>(window.get(), names::palaceFrame("坤")));
    draw(MarkedMoment);
    EXPECT_TRUE(info()->toPlainText().isEmpty());
}

TEST_F(ChartPageTest, HiddenStemsAreCalledAnGan) {
    for (names::Name frame : {names::HiddenStemFrames[0], names::HiddenStemFrames[3], names::CentreHiddenFrame}) {
        EXPECT_EQ(named<QWidget>(window.get(), frame)->toolTip(), QStringLiteral("暗干")) << frame;
    }
}

TEST_F(ChartPageTest, EveryPalaceAndRingControlCarriesItsName) {
    for (std::size_t r = 0; r < ganzhi::PalaceTrigrams.size(); ++r) {
        const std::string_view x = ganzhi::PalaceTrigrams[r];
        for (const QString& name :
             {names::inPalace(names::Spirit, x), names::inPalace(names::Star, x), names::inPalace(names::Gate, x),
              names::inPalace(names::HeavenStem, x), names::inPalace(names::EarthStem, x),
              names::inPalace(names::HiddenStem, x), names::inPalace(names::EarthSpirit, x), names::gateSpirit(x),
              names::inPalace(names::EarthGrowth, x), names::inPalace(names::HeavenGrowth, x),
              names::inPalace(names::Seasonal, x), names::inPalace(names::Pattern, x), names::inPalace(names::Void, x),
              names::palaceFrame(x)}) {
            EXPECT_NE(named<QWidget>(window.get(), name), nullptr);
        }
        // Each hidden-stem label sits in the frame of its palace.
        EXPECT_EQ(named<QWidget>(window.get(), names::inPalace(names::HiddenStem, x))->parent()->objectName(),
                  qs(names::HiddenStemFrames[r]));
    }
    for (std::string_view x : {"坤", "离", "巽", "震", "艮"}) {
        EXPECT_NE(named<QWidget>(window.get(), names::inPalace(names::Punishment, x)), nullptr);
    }
    for (std::string_view x : {"艮", "坤", "巽", "乾"}) {
        EXPECT_NE(named<QWidget>(window.get(), names::inPalace(names::Horse, x)), nullptr);
    }
    EXPECT_EQ(named<QWidget>(window.get(), names::CentreHiddenStem)->parent()->objectName(), qs(names::CentreHiddenFrame));
    EXPECT_EQ(named<QWidget>(window.get(), names::BannerUpper)->parent()->objectName(), qs(names::Seal));
    for (std::string_view y : ganzhi::BranchNames) {
        EXPECT_EQ(named<QWidget>(window.get(), names::onRing(names::MonthGeneral, y))->parent()->objectName(),
                  names::onRing(names::MonthGeneralBox, y));
        EXPECT_EQ(named<QWidget>(window.get(), names::onRing(names::BuildingStar, y))->parent()->objectName(),
                  names::onRing(names::BuildingStarBox, y));
        EXPECT_EQ(named<QWidget>(window.get(), names::onRing(names::General, y))->parent()->objectName(),
                  names::onRing(names::GeneralBox, y));
    }
}

TEST_F(ChartPageTest, RingRunsSouthUpAroundThePalaces) {
    draw({2024, 3, 5, 14, 7});
    const auto centreOf = [this](const QString& name) {
        const QWidget* widget = named<QWidget>(window.get(), name);
        return widget->mapTo(widget->window(), widget->rect().center());
    };
    // Top row left to right, right column downwards, bottom row right to
    // left, left column upwards.
    const auto x = [&](const char* y) { return centreOf(names::onRing(names::MonthGeneralBox, y)).x(); };
    const auto y = [&](const char* b) { return centreOf(names::onRing(names::MonthGeneralBox, b)).y(); };
    EXPECT_LT(x("巳"), x("午"));
    EXPECT_LT(x("午"), x("未"));
    EXPECT_LT(y("申"), y("酉"));
    EXPECT_LT(y("酉"), y("戌"));
    EXPECT_GT(x("亥"), x("子"));
    EXPECT_GT(x("子"), x("丑"));
    EXPECT_GT(y("寅"), y("卯"));
    EXPECT_GT(y("卯"), y("辰"));
    EXPECT_LT(y("午"), centreOf(names::palaceFrame("离")).y());
    EXPECT_GT(y("子"), centreOf(names::palaceFrame("坎")).y());
    EXPECT_LT(x("卯"), centreOf(names::palaceFrame("震")).x());
    EXPECT_GT(x("酉"), centreOf(names::palaceFrame("兑")).x());
    EXPECT_LT(centreOf(names::palaceFrame("巽")).x(), centreOf(names::palaceFrame("离")).x());
    EXPECT_LT(centreOf(names::palaceFrame("离")).y(), centreOf(names::palaceFrame("坎")).y());
}

}  // namespace

// The term label's tooltip gives the real term in force and the next one, to
// the minute, whichever term the method labels.
TEST_F(ChartPageTest, TermLabelTellsWhenTheTermBeganAndWhenTheNextBegins) {
    draw({2024, 2, 4, 16, 28});
    const QWidget* label = named<QWidget>(window.get(), qmpan::names::TermName);
    ASSERT_NE(label, nullptr);
    const QStringList lines = label->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << label->toolTip().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("交节：立春 2024年2月4日16时27分"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("下一节：雨水 2024年2月19日"))) << lines[1].toStdString();
}
