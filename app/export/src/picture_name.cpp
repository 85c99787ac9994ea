#include "qmexport/picture_name.h"

#include "chart/chart.h"

namespace qmexport {

QString suggestedPictureName(const chart::Chart& chart) {
    const calendar::CivilMoment& m = chart.header.moment;
    const QChar zero(u'0');
    return QStringLiteral("奇门_%1_%2-%3-%4_%5%6")
        .arg(QString::fromUtf8(chart::methodText(chart.header.method)))
        .arg(m.year, 4, 10, zero)
        .arg(m.month, 2, 10, zero)
        .arg(m.day, 2, 10, zero)
        .arg(m.hour, 2, 10, zero)
        .arg(m.minute, 2, 10, zero);
}

QString safeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (const QChar ch : name) {
        const bool forbidden = ch.unicode() < 0x20 || ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*' ||
                               ch == u'?' || ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|' ||
                               ch.unicode() == 0x7f;
        safe += forbidden ? QChar(u'_') : ch;
    }
    qsizetype begin = 0;
    qsizetype end = safe.size();
    const auto trimmed = [](QChar ch) { return ch.isSpace() || ch == u'.'; };
    while (begin < end && trimmed(safe.at(begin))) ++begin;
    while (end > begin && trimmed(safe.at(end - 1))) --end;
    return safe.mid(begin, end - begin);
}

}  // namespace qmexport
