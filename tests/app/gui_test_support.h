#pragma once
// Finding the program's controls by their names, and a few gestures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <string>
#include <string_view>

namespace qmpan::testing {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The one descendant of `root` of type T with the given object name; a test
// failure (and nullptr) when there is none or more than one.
template <class T>
T* named(const QObject* root, const QString& name) {
    const QList<T*> found = root->findChildren<T*>(name);
    EXPECT_EQ(found.size(), 1) << "controls named " << name.toStdString();
    return found.size() == 1 ? found.front() : nullptr;
}

template <class T>
T* named(const QObject* root, std::string_view name) {
    return named<T>(root, qs(name));
}

template <class T>
T* named(const QObject* root, const char* name) {
    return named<T>(root, std::string_view(name));
}

// Text of a named label, or a marker text when it is missing.
inline std::string labelText(const QObject* root, std::string_view name) {
    const QLabel* label = named<QLabel>(root, name);
    return label ? label->text().toStdString() : "<missing " + std::string(name) + ">";
}

inline void press(const QObject* root, std::string_view buttonName) {
    if (QPushButton* button = named<QPushButton>(root, buttonName)) button->click();
}

inline void setBox(const QObject* root, std::string_view boxName, const QString& text) {
    if (QComboBox* box = named<QComboBox>(root, boxName)) box->setCurrentText(text);
}

inline QString boxText(const QObject* root, std::string_view boxName) {
    const QComboBox* box = named<QComboBox>(root, boxName);
    return box ? box->currentText() : QStringLiteral("<missing>");
}

inline void setBoxes(const QObject* root, const QString& year, const QString& month, const QString& day,
                     const QString& hour, const QString& minute) {
    setBox(root, "组合框_年", year);
    setBox(root, "组合框_月", month);
    setBox(root, "组合框_日", day);
    setBox(root, "组合框_小时", hour);
    setBox(root, "组合框_分钟", minute);
}

inline void sendEnter(QWidget* widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
}

inline void sendDoubleClick(QWidget* widget) {
    const QPointF at(3, 3);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void sendLeftPress(QWidget* widget) {
    const QPointF at(3, 3);
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace qmpan::testing

#include <QColor>
#include <QPalette>
#include <array>
#include <optional>

#include "chart/chart.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

namespace qmpan::testing {

inline std::string centrePillarText(int ganZhi) {
    // The centre writes each pillar top to bottom, one character a line.
    const QString name = qs(ganzhi::ganZhiName(ganZhi));
    return (QString(name.at(0)) + QLatin1Char('\n') + QString(name.at(1))).toStdString();
}

// Every text the chart page shows, against the chart the engine computed.
inline void expectPageShows(const QObject* w, const chart::Chart& c) {
    const chart::ChartHeader& h = c.header;
    const std::array<std::pair<const char*, const std::string*>, 15> header = {{
        {"公历时间信息", &h.civilDateLine},   {"阴历时间信息", &h.lunarDateLine}, {"时间四柱", &h.pillarsLine},
        {"节气名", &h.solarTermName},         {"那一局", &h.juLine},              {"旬首", &h.xunLine},
        {"月将", &h.monthGeneralLine},        {"贵人", &h.nobleLine},             {"值符信息", &h.dutyStarLine},
        {"值使信息", &h.dutyGateLine},        {"旬空信息", &h.voidLine},          {"透明标签35", &h.fuFanYinLine1},
        {"透明标签36", &h.fuFanYinLine2},     {"中宫标题", &h.centreTitle},       {"特殊标题", &h.specialHourPattern},
    }};
    for (const auto& [name, text] : header) EXPECT_EQ(labelText(w, name), *text) << name;

    for (const chart::PalaceCell& cell : c.palaces) {
        const std::string& x = cell.trigram;
        const std::array<std::pair<std::string, const std::string*>, 11> fields = {{
            {"八神_" + x, &cell.spirit},
            {"九星_" + x, &cell.star},
            {"八门_" + x, &cell.gate},
            {"天盘天干_" + x, &cell.heavenStem},
            {"地盘天干_" + x, &cell.earthStem},
            {"阴干_" + x, &cell.hiddenStem},
            {"地盘生旺死绝_" + x, &cell.earthGrowthStage},
            {"天干生旺死绝_" + x, &cell.heavenGrowthStage},
            {"余气_" + x, &cell.seasonalState},
            {"遁甲格_" + x, &cell.dunjiaPattern},
            {"地盘隐干_" + x + "1", &cell.gateSpirit},
        }};
        for (const auto& [name, text] : fields) EXPECT_EQ(labelText(w, name), *text) << name;
        if (!cell.earthSpirit.empty()) {
            EXPECT_EQ(labelText(w, "地盘隐干_" + x), cell.earthSpirit) << x;
        }
    }
    EXPECT_EQ(labelText(w, "中五地干"), c.centre.earthStem);
    EXPECT_EQ(labelText(w, "中五地干1"), c.centre.lodgedStem);
    EXPECT_EQ(labelText(w, "阴干_中五"), c.centre.hiddenStem);
    EXPECT_EQ(labelText(w, "中五宫_年"), centrePillarText(h.pillars.year));
    EXPECT_EQ(labelText(w, "中五宫_月"), centrePillarText(h.pillars.month));
    EXPECT_EQ(labelText(w, "中五宫_日"), centrePillarText(h.pillars.day));
    EXPECT_EQ(labelText(w, "中五宫_时"), centrePillarText(h.pillars.hour));
    for (const chart::RingCell& cell : c.ring) {
        EXPECT_EQ(labelText(w, "月将_" + cell.branch), cell.monthGeneral) << cell.branch;
        EXPECT_EQ(labelText(w, "十二建星_" + cell.branch), cell.buildingStar) << cell.branch;
        EXPECT_EQ(labelText(w, "天将_" + cell.branch), cell.heavenlyGeneral) << cell.branch;
    }
}

// Whether a named control would be seen were its tab page in front.
inline bool shownOnPage(const QObject* root, const QString& name) {
    const QWidget* widget = named<QWidget>(root, name);
    if (!widget) return false;
    const QWidget* page = widget;
    while (page->parentWidget() && !qobject_cast<const QStackedWidget*>(page->parentWidget())) {
        page = page->parentWidget();
    }
    return widget->isVisibleTo(page);
}
inline bool shownOnPage(const QObject* root, const std::string& name) { return shownOnPage(root, qs(name)); }

// Every mark of the page shows exactly what the chart sets.
inline void expectMarksOf(const QObject* w, const chart::Chart& c) {
    EXPECT_EQ(shownOnPage(w, std::string("特殊标题")), !c.header.specialHourPattern.empty());
    for (const chart::PalaceCell& cell : c.palaces) {
        const std::string& x = cell.trigram;
        EXPECT_EQ(shownOnPage(w, "空亡_" + x), cell.isVoid) << x;
        EXPECT_EQ(shownOnPage(w, "遁甲格_" + x), !cell.dunjiaPattern.empty()) << x;
        EXPECT_EQ(shownOnPage(w, "余气_" + x), !cell.seasonalState.empty()) << x;
        EXPECT_EQ(shownOnPage(w, "地盘隐干_" + x), !cell.earthSpirit.empty()) << x;
        EXPECT_EQ(shownOnPage(w, "地盘隐干_" + x + "1"), !cell.gateSpirit.empty()) << x;
        if (x == "艮" || x == "震" || x == "巽" || x == "离" || x == "坤") {
            EXPECT_EQ(shownOnPage(w, "六仪击刑_" + x), cell.hasPunishment) << x;
        } else {
            EXPECT_TRUE(w->findChildren<QWidget*>(qs("六仪击刑_" + x)).isEmpty()) << x;
        }
        if (x == "艮" || x == "坤" || x == "巽" || x == "乾") {
            EXPECT_EQ(shownOnPage(w, "马星" + x), cell.hasHorse) << x;
        }
    }
}

}  // namespace qmpan::testing
