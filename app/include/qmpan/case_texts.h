#pragma once
// How the case pages write a case's values: tags as one line and back, the
// chart a case rests on and the rules it is read by, and the calendar modes
// by name.

#include <QString>
#include <string>
#include <vector>

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "cases/case_error.h"
#include "chart/chart.h"
#include "place/rules.h"

namespace qmpan {

inline QString qtText(const std::string& text) { return QString::fromStdString(text); }
inline std::string utf8Text(const QString& text) { return text.toStdString(); }

// Tags joined with full-width commas, as the form shows them.
QString tagsText(const std::vector<std::string>& tags);
// The tags of a line as typed: separated by commas (， or ,), 、, semicolons
// or blanks; empty pieces dropped.
std::vector<std::string> tagsFromText(const QString& text);

// 天文精确 or 经典公式, as the 历法 menu names them.
QString calendarModeText(calendar::CalendarMode mode);

// Why a case operation failed, in the program's words: the fault and its
// details (the case of an import file and its field, the limit passed, the
// system's reason). One sentence or two, ending in "。".
QString caseFaultText(const cases::Error& error);

// "拆补 2024-03-05 14:07（天文精确）": the chart a case was saved from.
QString caseChartLine(const calendar::CivilMoment& moment, chart::ChartMethod method, calendar::CalendarMode mode);

// "真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日": the place and clock a case's
// moment is read by (place::rulesText); empty for the default rules.
QString caseRulesLine(const place::TimeRules& rules);

}  // namespace qmpan
