#include "qmpan/term_tooltip.h"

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

}  // namespace qmpan
