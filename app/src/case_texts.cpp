#include "qmpan/case_texts.h"

#include <QStringList>

#include <string_view>

#include "cases/case_types.h"
#include "cases/tag_text.h"

namespace qmpan {

QString tagsText(const std::vector<std::string>& tags) {
    QStringList texts;
    for (const std::string& tag : tags) texts << qtText(tag);
    return texts.join(QStringLiteral("，"));
}

std::vector<std::string> tagsFromText(const QString& text) { return cases::tagsFromText(utf8Text(text)); }

QString calendarModeText(calendar::CalendarMode mode) {
    return mode == calendar::CalendarMode::Formula ? QStringLiteral("经典公式") : QStringLiteral("天文精确");
}

QString caseChartLine(const calendar::CivilMoment& moment, chart::ChartMethod method, calendar::CalendarMode mode) {
    const std::string_view name = chart::methodText(method);
    return QStringLiteral("%1 %2（%3）")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), qtText(cases::momentText(moment)),
             calendarModeText(mode));
}

}  // namespace qmpan
