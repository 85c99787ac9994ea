#include "qmpan/mark_hover.h"

#include "board_style.h"

namespace qmpan {

QString markPlaceName(const chart::MarkSite& site) {
    switch (site.place) {
        case chart::MarkPlace::Palace: return board::fromUtf8(site.palace.name()) + QStringLiteral("宫");
        case chart::MarkPlace::Centre: return QStringLiteral("中五宫");
        case chart::MarkPlace::Ring: return board::fromUtf8(site.branch.name()) + QStringLiteral("位");
        case chart::MarkPlace::Chart: break;
    }
    return {};
}

QString markBoxText(const QString& place, const interpret::MarkNote& note) {
    const QString name = QString::fromStdString(note.name);
    const QString heading = place.isEmpty() ? name : place + QLatin1Char(' ') + name;
    return QStringLiteral("【") + heading + QStringLiteral("】\n") + QString::fromStdString(note.note);
}

}  // namespace qmpan
