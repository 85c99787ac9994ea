#include "qmpan/mark_hover.h"

namespace qmpan {

std::string palaceMarkText(const chart::PalaceCell& cell, interpret::MarkKind kind) {
    using interpret::MarkKind;
    switch (kind) {
        case MarkKind::DunjiaPattern: return cell.dunjiaPattern;
        case MarkKind::Punishment: return cell.trigram;
        case MarkKind::HeavenGrowthStage: return cell.heavenGrowthStage;
        case MarkKind::EarthGrowthStage: return cell.earthGrowthStage;
        case MarkKind::SeasonalState: return cell.seasonalState;
        case MarkKind::HiddenStem: return cell.hiddenStem;
        case MarkKind::EarthSpirit: return cell.earthSpirit;
        case MarkKind::GateSpirit: return cell.gateSpirit;
        default: return {};
    }
}

QString markBoxText(const QString& place, const interpret::MarkNote& note) {
    const QString name = QString::fromStdString(note.name);
    const QString heading = place.isEmpty() ? name : place + QLatin1Char(' ') + name;
    return QStringLiteral("【") + heading + QStringLiteral("】\n") + QString::fromStdString(note.note);
}

}  // namespace qmpan
