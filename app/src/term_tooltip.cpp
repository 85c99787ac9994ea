#include "qmpan/term_tooltip.h"

#include "calendar/leap_months.h"
#include "calendar/lunar.h"

namespace qmpan {
namespace {

QString line(const QString& caption, const chart::ChartTerm& term) {
    const calendar::ExactMoment& m = term.moment;
    return QStringLiteral("%1：%2 %3年%4月%5日%6时%7分")
        .arg(caption, QString::fromStdString(term.name))
        .arg(m.year)
        .arg(m.month)
        .arg(m.day)
        .arg(m.hour)
        .arg(m.minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The real solar terms, whatever the label shows: a 天乙 chart labels its
// period's term, which need not be the term in force.
QString termToolTip(const chart::Chart& chart) {
    const chart::ChartHeader& h = chart.header;
    if (h.term.name.empty() || h.nextTerm.name.empty()) return {};
    return line(QStringLiteral("交节"), h.term) + QLatin1Char('\n') + line(QStringLiteral("下一节"), h.nextTerm);
}

QString lunarDateToolTip(const chart::Chart& chart) {
    const chart::ChartHeader& h = chart.header;
    if (h.calendarMode != calendar::CalendarMode::Formula || calendar::formulaHasLunarTable(h.moment.year)) return {};
    return QStringLiteral("经典公式的闰月表只到%1年，此后没有它自己的农历月；这里的农历日期按天文朔日推得，与“天文精确”相同。")
        .arg(calendar::LastLeapTableYear);
}

}  // namespace qmpan
