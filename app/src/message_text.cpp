#include "message_text.h"

#include <QTextBoundaryFinder>

namespace qmpan {

QString wrappable(const QString& text, int longest) {
    constexpr QChar ZeroWidthSpace(0x200B);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to != -1; to = breaks.toNextBoundary()) {
        // One unbreakable piece: cut into lengths of at most `longest`,
        // after a separator of a path or a name where there is one in reach
        // (so "cases.sqlite" or "damaged-" stay whole), and never between
        // the two halves of a surrogate pair.
        qsizetype at = from;
        while (to - at > longest) {
            qsizetype cut = at + longest;
            for (qsizetype after = cut; after > at + longest / 2; --after) {
                if (QStringView(u"/\\.-_").contains(text.at(after - 1))) {
                    cut = after;
                    break;
                }
            }
            if (text.at(cut).isLowSurrogate()) --cut;
            result += QStringView(text).mid(at, cut - at);
            result += ZeroWidthSpace;
            at = cut;
        }
        result += QStringView(text).mid(at, to - at);
        from = to;
    }
    return result;
}

}  // namespace qmpan
