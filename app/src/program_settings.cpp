#include "qmpan/program_settings.h"
#include "qtext/qt_text.h"

#include <QRect>
#include <QSettings>
#include <QString>

namespace qmpan::settings {
namespace {

// The keys, one place for each.
constexpr char GeometryKey[] = "window/geometry";
constexpr char FrameMarginsKey[] = "window/frameMargins";
constexpr char MethodKey[] = "chart/method";
constexpr char GeneralRingKey[] = "chart/generalRing";
constexpr char BuildingStarRingKey[] = "chart/buildingStarRing";
constexpr char CalendarKey[] = "chart/calendar";
constexpr char SaveFolderKey[] = "pictures/lastSaveFolder";
constexpr char SearchClausesKey[] = "search/clauses";
constexpr char SearchMethodKey[] = "search/method";
constexpr char SearchStepKey[] = "search/stepHours";
constexpr char SearchLimitKey[] = "search/limit";

}  // namespace

QByteArray windowGeometry() { return QSettings().value(GeometryKey).toByteArray(); }
void setWindowGeometry(const QByteArray& geometry) { QSettings().setValue(GeometryKey, geometry); }

// Stored as the rectangle left, top, right, bottom.
std::optional<QMargins> windowFrameMargins() {
    const QVariant value = QSettings().value(FrameMarginsKey);
    if (!value.canConvert<QRect>()) return std::nullopt;
    const QRect r = value.toRect();
    if (r.left() < 0 || r.top() < 0 || r.width() < 0 || r.height() < 0) return std::nullopt;
    return QMargins(r.left(), r.top(), r.width(), r.height());
}
void setWindowFrameMargins(const QMargins& m) {
    QSettings().setValue(FrameMarginsKey, QRect(m.left(), m.top(), m.right(), m.bottom()));
}

std::optional<chart::ChartMethod> lastMethod() {
    return chart::methodFromName(QSettings().value(MethodKey).toString().toStdString());
}
void setLastMethod(chart::ChartMethod method) {
    const std::string_view text = chart::methodText(method);
    QSettings().setValue(MethodKey, qt(text));
}

bool generalRingShown() { return QSettings().value(GeneralRingKey, true).toBool(); }
void setGeneralRingShown(bool shown) { QSettings().setValue(GeneralRingKey, shown); }
bool buildingStarRingShown() { return QSettings().value(BuildingStarRingKey, true).toBool(); }
void setBuildingStarRingShown(bool shown) { QSettings().setValue(BuildingStarRingKey, shown); }

calendar::CalendarMode calendarMode() {
    const std::string name = QSettings().value(CalendarKey).toString().toStdString();
    return calendar::calendarModeFromName(name).value_or(calendar::DefaultCalendarMode);
}
void setCalendarMode(calendar::CalendarMode mode) {
    const std::string_view name = calendar::calendarModeName(mode);
    QSettings().setValue(CalendarKey, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QString lastSaveFolder() { return QSettings().value(SaveFolderKey).toString(); }
void setLastSaveFolder(const QString& folder) { QSettings().setValue(SaveFolderKey, folder); }

QStringList searchClauses() { return QSettings().value(SearchClausesKey).toStringList(); }
void setSearchClauses(const QStringList& clauses) { QSettings().setValue(SearchClausesKey, clauses); }
QString searchMethod() { return QSettings().value(SearchMethodKey).toString(); }
void setSearchMethod(const QString& method) { QSettings().setValue(SearchMethodKey, method); }
int searchStepHours() { return QSettings().value(SearchStepKey, 2).toInt() == 1 ? 1 : 2; }
void setSearchStepHours(int hours) { QSettings().setValue(SearchStepKey, hours); }
int searchLimit() {
    const int limit = QSettings().value(SearchLimitKey, 50).toInt();
    return limit >= 1 && limit <= 1000 ? limit : 50;
}
void setSearchLimit(int limit) { QSettings().setValue(SearchLimitKey, limit); }

}  // namespace qmpan::settings
