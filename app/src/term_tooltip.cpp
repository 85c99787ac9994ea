#include "qmpan/term_tooltip.h"

#include <variant>

#include "calendar/leap_months.h"
#include "calendar/lunar.h"
#include "chart/ju_basis.h"
#include "ganzhi/names.h"

namespace qmpan {
namespace {

QString momentText(const calendar::ExactMoment& m) {
    return QStringLiteral("%1年%2月%3日%4时%5分")
        .arg(m.year)
        .arg(m.month)
        .arg(m.day)
        .arg(m.hour)
        .arg(m.minute, 2, 10, QLatin1Char('0'));
}

QString line(const QString& caption, const chart::ChartTerm& term) {
    return QStringLiteral("%1：%2 %3").arg(caption, QString::fromStdString(term.name), momentText(term.moment));
}

QString termName(int index) { return QString::fromUtf8(std::string(ganzhi::nameAt(ganzhi::TermNameTable, index))); }

struct BasisLines {
    QString operator()(std::monostate) const { return {}; }

    QString operator()(const chart::ZhiRunBasis& b) const {
        const QString term = termName(b.label);
        const QString standing = QString::fromUtf8(std::string(chart::blockStandingName(b.standing())));
        QString distance;
        if (b.offsetDays > 0) {
            distance = QStringLiteral("符头早于%1%2日，%3").arg(term).arg(b.offsetDays).arg(standing);
        } else if (b.offsetDays == 0) {
            distance = QStringLiteral("符头与%1同日，%2").arg(term, standing);
        } else {
            distance = QStringLiteral("符头晚于%1%2日，%3").arg(term).arg(-b.offsetDays).arg(standing);
        }
        QString text = QStringLiteral("置闰：这十五日用%1三元%2\n符头：%3年%4月%5日\n%1：%6\n%7")
                           .arg(term, b.leap ? QStringLiteral("（闰：%1的三元再排一遍）").arg(term) : QString())
                           .arg(b.futou.year)
                           .arg(b.futou.month)
                           .arg(b.futou.day)
                           .arg(momentText(b.termMoment), distance);
        return text;
    }

    QString operator()(const chart::MaoShanBasis& b) const {
        const std::int64_t minutes = b.secondsSince / 60;
        return QStringLiteral("茅山：自交节起每五日一元\n%1：%2\n交节后%3小时%4分")
            .arg(termName(b.term), momentText(b.termMoment))
            .arg(minutes / 60)
            .arg(minutes % 60);
    }
};

}  // namespace

// The real solar terms, whatever the label shows: a 天乙 chart labels its
// period's term, which need not be the term in force.
QString termToolTip(const chart::Chart& chart) {
    const chart::ChartHeader& h = chart.header;
    if (h.term.name.empty() || h.nextTerm.name.empty()) return {};
    const QString terms = line(QStringLiteral("交节"), h.term) + QLatin1Char('\n') + line(QStringLiteral("下一节"), h.nextTerm);
    const QString basis = juBasisToolTip(chart);
    return basis.isEmpty() ? terms : terms + QLatin1Char('\n') + basis;
}

QString juBasisToolTip(const chart::Chart& chart) { return std::visit(BasisLines{}, chart.typed.juBasis); }

QString lunarDateToolTip(const chart::Chart& chart) {
    const chart::ChartHeader& h = chart.header;
    if (h.calendarMode != calendar::CalendarMode::Formula || calendar::formulaHasLunarTable(h.moment.year)) return {};
    return QStringLiteral("经典公式的闰月表只到%1年，此后没有它自己的农历月；这里的农历日期按天文朔日推得，与“天文精确”相同。")
        .arg(calendar::LastLeapTableYear);
}

}  // namespace qmpan
