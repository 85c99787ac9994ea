#pragma once
// Finding the program's controls by their names (qmpan/object_names.h), and
// a few gestures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QTimeZone>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <string>
#include <string_view>

#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan::testing {

namespace names = qmpan::names;

inline QString qs(std::string_view text) { return qmpan::qt(text); }

// A clock reading in Beijing time, for a window's clock: the window reads the
// instant on the place's clock, whatever the zone the tests run in.
inline QDateTime beijingTime(const QDate& date, const QTime& time) {
    return QDateTime(date, time, QTimeZone(8 * 3600));
}
// Today in Beijing time, the date 现在 and a fresh date page show by default.
inline QDate beijingToday() { return QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600).date(); }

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
    return named<T>(root, qs(name));
}

// Text of a named label, or a marker text when it is missing.
inline std::string labelText(const QObject* root, const QString& name) {
    const QLabel* label = named<QLabel>(root, name);
    return label ? label->text().toStdString() : "<missing " + name.toStdString() + ">";
}
inline std::string labelText(const QObject* root, std::string_view name) { return labelText(root, qs(name)); }
inline std::string labelText(const QObject* root, const char* name) { return labelText(root, qs(name)); }

inline void press(const QObject* root, const QString& buttonName) {
    if (QPushButton* button = named<QPushButton>(root, buttonName)) button->click();
}
inline void press(const QObject* root, std::string_view buttonName) { press(root, qs(buttonName)); }
inline void press(const QObject* root, const char* buttonName) { press(root, qs(buttonName)); }

inline void setBox(const QObject* root, std::string_view boxName, const QString& text) {
    if (QComboBox* box = named<QComboBox>(root, boxName)) box->setCurrentText(text);
}

inline QString boxText(const QObject* root, std::string_view boxName) {
    const QComboBox* box = named<QComboBox>(root, boxName);
    return box ? box->currentText() : QStringLiteral("<missing>");
}

inline void setBoxes(const QObject* root, const QString& year, const QString& month, const QString& day,
                     const QString& hour, const QString& minute) {
    setBox(root, names::YearBox, year);
    setBox(root, names::MonthBox, month);
    setBox(root, names::DayBox, day);
    setBox(root, names::HourBox, hour);
    setBox(root, names::MinuteBox, minute);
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
    const std::array<std::pair<names::Name, const std::string*>, 15> header = {{
        {names::CivilDateLine, &h.civilDateLine},
        {names::LunarDateLine, &h.lunarDateLine},
        {names::PillarsLine, &h.pillarsLine},
        {names::TermName, &h.solarTermName},
        {names::JuLine, &h.juLine},
        {names::XunLine, &h.xunLine},
        {names::MonthGeneralLine, &h.monthGeneralLine},
        {names::NobleLine, &h.nobleLine},
        {names::DutyStarLine, &h.dutyStarLine},
        {names::DutyGateLine, &h.dutyGateLine},
        {names::VoidLine, &h.voidLine},
        {names::BannerUpper, &h.fuFanYinLine1},
        {names::BannerLower, &h.fuFanYinLine2},
        {names::CentreTitle, &h.centreTitle},
        {names::SpecialTitle, &h.specialHourPattern},
    }};
    for (const auto& [name, text] : header) EXPECT_EQ(labelText(w, name), *text) << name;

    for (const chart::PalaceCell& cell : c.palaces) {
        const std::string& x = cell.trigram;
        const std::array<std::pair<QString, const std::string*>, 11> fields = {{
            {names::inPalace(names::Spirit, x), &cell.spirit},
            {names::inPalace(names::Star, x), &cell.star},
            {names::inPalace(names::Gate, x), &cell.gate},
            {names::inPalace(names::HeavenStem, x), &cell.heavenStem},
            {names::inPalace(names::EarthStem, x), &cell.earthStem},
            {names::inPalace(names::HiddenStem, x), &cell.hiddenStem},
            {names::inPalace(names::EarthGrowth, x), &cell.earthGrowthStage},
            {names::inPalace(names::HeavenGrowth, x), &cell.heavenGrowthStage},
            {names::inPalace(names::Seasonal, x), &cell.seasonalState},
            {names::inPalace(names::Pattern, x), &cell.dunjiaPattern},
            {names::gateSpirit(x), &cell.gateSpirit},
        }};
        for (const auto& [name, text] : fields) EXPECT_EQ(labelText(w, name), *text) << name.toStdString();
        if (!cell.earthSpirit.empty()) {
            EXPECT_EQ(labelText(w, names::inPalace(names::EarthSpirit, x)), cell.earthSpirit) << x;
        }
    }
    EXPECT_EQ(labelText(w, names::CentreEarthStem), c.centre.earthStem);
    EXPECT_EQ(labelText(w, names::CentreLodgedStem), c.centre.lodgedStem);
    EXPECT_EQ(labelText(w, names::CentreHiddenStem), c.centre.hiddenStem);
    const std::array<int, 4> pillars = {h.pillars.year, h.pillars.month, h.pillars.day, h.pillars.hour};
    for (std::size_t i = 0; i < pillars.size(); ++i) {
        EXPECT_EQ(labelText(w, names::CentrePillars[i]), centrePillarText(pillars[i])) << names::CentrePillars[i];
    }
    for (const chart::RingCell& cell : c.ring) {
        EXPECT_EQ(labelText(w, names::onRing(names::MonthGeneral, cell.branch)), cell.monthGeneral) << cell.branch;
        EXPECT_EQ(labelText(w, names::onRing(names::BuildingStar, cell.branch)), cell.buildingStar) << cell.branch;
        EXPECT_EQ(labelText(w, names::onRing(names::General, cell.branch)), cell.heavenlyGeneral) << cell.branch;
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
inline bool shownOnPage(const QObject* root, std::string_view name) { return shownOnPage(root, qs(name)); }

// Every mark of the page shows exactly what the chart sets.
inline void expectMarksOf(const QObject* w, const chart::Chart& c) {
    EXPECT_EQ(shownOnPage(w, names::SpecialTitle), !c.header.specialHourPattern.empty());
    for (const chart::PalaceCell& cell : c.palaces) {
        const std::string& x = cell.trigram;
        EXPECT_EQ(shownOnPage(w, names::inPalace(names::Void, x)), cell.isVoid) << x;
        EXPECT_EQ(shownOnPage(w, names::inPalace(names::Pattern, x)), !cell.dunjiaPattern.empty()) << x;
        EXPECT_EQ(shownOnPage(w, names::inPalace(names::Seasonal, x)), !cell.seasonalState.empty()) << x;
        EXPECT_EQ(shownOnPage(w, names::inPalace(names::EarthSpirit, x)), !cell.earthSpirit.empty()) << x;
        EXPECT_EQ(shownOnPage(w, names::gateSpirit(x)), !cell.gateSpirit.empty()) << x;
        if (x == "艮" || x == "震" || x == "巽" || x == "离" || x == "坤") {
            EXPECT_EQ(shownOnPage(w, names::inPalace(names::Punishment, x)), cell.hasPunishment) << x;
        } else {
            EXPECT_TRUE(w->findChildren<QWidget*>(names::inPalace(names::Punishment, x)).isEmpty()) << x;
        }
        if (x == "艮" || x == "坤" || x == "巽" || x == "乾") {
            EXPECT_EQ(shownOnPage(w, names::inPalace(names::Horse, x)), cell.hasHorse) << x;
        }
    }
}

}  // namespace qmpan::testing
