#pragma once
// What qmpan remembers between runs, kept in the user's QSettings: the main
// window's geometry and frame, the last set-up method, the two ring switches, the
// calendar mode, the folder the last picture was saved in and the 择时
// dialog's last search. A value never stored, or stored in a form no longer read,
// gives the default.

#include <QByteArray>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <optional>

#include "calendar/calendar_mode.h"
#include "chart/chart.h"

namespace qmpan::settings {

QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);
// The title bar and borders the window manager gave the main window last
// time; nullopt before the first run.
std::optional<QMargins> windowFrameMargins();
void setWindowFrameMargins(const QMargins& margins);

std::optional<chart::ChartMethod> lastMethod();
void setLastMethod(chart::ChartMethod method);

bool generalRingShown();  // default true
void setGeneralRingShown(bool shown);
bool buildingStarRingShown();  // default true
void setBuildingStarRingShown(bool shown);

calendar::CalendarMode calendarMode();  // default calendar::DefaultCalendarMode
void setCalendarMode(calendar::CalendarMode mode);

QString lastSaveFolder();  // empty before the first save
void setLastSaveFolder(const QString& folder);

// The 择时 dialog's last search: its clauses (as the clause syntax writes
// them), method (a name of the method table, or "all"), step in hours and limit.
QStringList searchClauses();  // empty before the first search
void setSearchClauses(const QStringList& clauses);
QString searchMethod();  // empty before the first search
void setSearchMethod(const QString& method);
int searchStepHours();  // 2 or 1, default 2
void setSearchStepHours(int hours);
int searchLimit();  // 1..1000, default 50
void setSearchLimit(int limit);

}  // namespace qmpan::settings
