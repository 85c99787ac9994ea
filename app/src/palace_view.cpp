#include "qmpan/palace_view.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <array>
#include <string_view>

#include "board_style.h"
#include "chart/palace_states.h"
#include "ganzhi/branch.h"
#include "ganzhi/names.h"
#include "ganzhi/palace.h"
#include "qmpan/horse_badge.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

using board::keepRoomWhenHidden;
using board::makeLabel;
using board::scaledFont;
using board::setTextColour;

// The star label of the palace that also carries 天禽 (centre stem + 禽芮) has
// no entry in the star colour table; it is drawn in the colour the table
// gives its seventh, unkeyed entry, the warm orange of the earth stars.
const QColor LodgedStarColour(223, 119, 70);

// The palaces where a six-yi stem can strike, and those where the horse of
// some branch can stand, as the engine marks them.
bool hasPunishmentBox(int ringIndex) { return !chart::punishedStems(ganzhi::Palace::ofRing(ringIndex)).empty(); }
bool hasHorseBadge(int ringIndex) {
    for (int b = 0; b < ganzhi::Branch::Count; ++b) {
        if (ganzhi::Branch::at(b).horse().palace() == ganzhi::Palace::ofRing(ringIndex)) return true;
    }
    return false;
}

void showText(QLabel* label, const std::string& text) { label->setText(qt(text)); }

// A mark label is seen only while it has something to say.
void showMark(QLabel* label, const std::string& text) {
    showText(label, text);
    label->setVisible(!text.empty());
}

}  // namespace

PalaceView::PalaceView(int ringIndex, QWidget* parent) : PalaceFrame(parent), ringIndex_(ringIndex) {
    const std::string_view trigramText = ganzhi::PalaceTrigrams[static_cast<std::size_t>(ringIndex - 1)];
    const QString x = qt(trigramText);
    cell_.trigram = std::string(trigramText);

    setObjectName(names::palaceFrame(trigramText));
    setToolTip(x + QStringLiteral("宫：双击查看详解"));

    const auto name = [trigramText](names::Name family) { return names::inPalace(family, trigramText); };
    spirit_ = makeLabel(this, name(names::Spirit), 1.1);
    star_ = makeLabel(this, name(names::Star), 1.1);
    gate_ = makeLabel(this, name(names::Gate), 1.1);
    heavenStem_ = makeLabel(this, name(names::HeavenStem), 1.3);
    earthStem_ = makeLabel(this, name(names::EarthStem), 1.3);
    earthSpirit_ = makeLabel(this, name(names::EarthSpirit), 0.85);
    gateSpirit_ = makeLabel(this, names::gateSpirit(trigramText), 0.85);
    heavenGrowth_ = makeLabel(this, name(names::HeavenGrowth), 0.85);
    earthGrowth_ = makeLabel(this, name(names::EarthGrowth), 0.85);
    seasonal_ = makeLabel(this, name(names::Seasonal), 0.85);
    pattern_ = makeLabel(this, name(names::Pattern), 0.85);
    voidMark_ = board::makeMarkBox(this, name(names::Void), QStringLiteral("空"), QColor(90, 90, 96));
    voidMark_->setToolTip(QStringLiteral("旬空"));

    setTextColour(earthSpirit_, QColor(110, 96, 80));
    setTextColour(gateSpirit_, QColor(110, 96, 80));
    setTextColour(heavenGrowth_, QColor(96, 110, 124));
    setTextColour(earthGrowth_, QColor(96, 110, 124));
    setTextColour(seasonal_, QColor(140, 90, 40));
    setTextColour(pattern_, QColor(176, 40, 30));
    pattern_->setFont(scaledFont(font(), 0.85, true));

    auto* hiddenFrame = new QFrame(this);
    hiddenFrame->setObjectName(qt(names::HiddenStemFrames[static_cast<std::size_t>(ringIndex - 1)]));
    hiddenFrame->setFrameShape(QFrame::Box);
    hiddenFrame->setToolTip(QStringLiteral("暗干"));
    auto* hiddenLayout = new QHBoxLayout(hiddenFrame);
    hiddenLayout->setContentsMargins(2, 0, 2, 0);
    hiddenStem_ = makeLabel(hiddenFrame, name(names::HiddenStem), 0.95);
    setTextColour(hiddenStem_, QColor(100, 100, 110));
    hiddenLayout->addWidget(hiddenStem_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 4, 5, 3);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->addWidget(gateSpirit_, 0, 0);
    grid->addWidget(spirit_, 0, 1);
    grid->addWidget(earthSpirit_, 0, 2);
    grid->addWidget(heavenGrowth_, 1, 0);
    grid->addWidget(star_, 1, 1);
    grid->addWidget(heavenStem_, 1, 2);
    grid->addWidget(earthGrowth_, 2, 0);
    grid->addWidget(gate_, 2, 1);
    grid->addWidget(earthStem_, 2, 2);
    grid->addWidget(seasonal_, 3, 0);
    grid->addWidget(pattern_, 3, 1);
    grid->addWidget(hiddenFrame, 3, 2, Qt::AlignCenter);

    // The bottom row holds the marks: void on the left, horse and punishment
    // on the right.
    auto* marks = new QHBoxLayout();
    marks->setContentsMargins(0, 0, 0, 0);
    marks->setSpacing(3);
    marks->addWidget(voidMark_);
    marks->addStretch(1);
    if (hasHorseBadge(ringIndex)) {
        horse_ = new HorseBadge(this);
        horse_->setObjectName(name(names::Horse));
        horse_->setProperty(board::FontFactorProperty, 1.0);
        keepRoomWhenHidden(horse_);
        marks->addWidget(horse_);
    }
    if (hasPunishmentBox(ringIndex)) {
        punishment_ =
            board::makeMarkBox(this, name(names::Punishment), QStringLiteral("刑"), QColor(150, 40, 34));
        punishment_->setToolTip(QStringLiteral("六仪击刑"));
        keepRoomWhenHidden(punishment_);
        marks->addWidget(punishment_);
    }
    grid->addLayout(marks, 4, 0, 1, 3);
    for (QWidget* mark : {static_cast<QWidget*>(voidMark_), static_cast<QWidget*>(earthSpirit_),
                          static_cast<QWidget*>(gateSpirit_), static_cast<QWidget*>(seasonal_),
                          static_cast<QWidget*>(pattern_)}) {
        keepRoomWhenHidden(mark);
    }
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < 4; ++row) grid->setRowStretch(row, 1);
    grid->setRowStretch(4, 0);

    // Each mark shows its own note when hovered over.
    using interpret::MarkKind;
    board::tagMark(pattern_, MarkKind::DunjiaPattern);
    board::tagMark(voidMark_, MarkKind::Void);
    board::tagMark(heavenGrowth_, MarkKind::HeavenGrowthStage);
    board::tagMark(earthGrowth_, MarkKind::EarthGrowthStage);
    board::tagMark(seasonal_, MarkKind::SeasonalState);
    board::tagMark(hiddenFrame, MarkKind::HiddenStem);
    board::tagMark(earthSpirit_, MarkKind::EarthSpirit);
    board::tagMark(gateSpirit_, MarkKind::GateSpirit);
    if (punishment_) board::tagMark(punishment_, MarkKind::Punishment);
    if (horse_) board::tagMark(horse_, MarkKind::Horse);

    // The texts of the palace report the mouse for it.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QString PalaceView::trigram() const { return qt(cell_.trigram); }

void PalaceView::showCell(const chart::PalaceCell& cell, const chart::ColourTables& colours) {
    cell_ = cell;
    setBorderColour(QColor(cell.frameColour.red, cell.frameColour.green, cell.frameColour.blue));

    showText(spirit_, cell.spirit);
    board::applyTableColour(spirit_, chart::colourOf(cell.spirit, colours.spirits));
    QFont spiritFont = spirit_->font();
    spiritFont.setBold(cell.spirit == "值符");
    spirit_->setFont(spiritFont);

    showText(star_, cell.star);
    const std::optional<chart::Rgb> starColour = chart::colourOf(cell.star, colours.stars);
    if (starColour) {
        board::applyTableColour(star_, starColour);
    } else if (cell.star.ends_with("禽芮")) {
        setTextColour(star_, LodgedStarColour);
    }

    showText(gate_, cell.gate);
    board::applyTableColour(gate_, chart::colourOf(cell.gate, colours.gates));
    showText(heavenStem_, cell.heavenStem);
    board::applyTableColour(heavenStem_, chart::colourOf(cell.heavenStem, colours.stems));
    showText(earthStem_, cell.earthStem);
    board::applyTableColour(earthStem_, chart::colourOf(cell.earthStem, colours.stems));
    showText(hiddenStem_, cell.hiddenStem);

    showMark(earthSpirit_, cell.earthSpirit);
    showMark(gateSpirit_, cell.gateSpirit);
    showText(heavenGrowth_, cell.heavenGrowthStage);
    showText(earthGrowth_, cell.earthGrowthStage);
    showMark(seasonal_, cell.seasonalState);
    showMark(pattern_, cell.dunjiaPattern);
    voidMark_->setVisible(cell.isVoid);
    if (punishment_) punishment_->setVisible(cell.hasPunishment);
    if (horse_) horse_->setVisible(cell.hasHorse);
}

void PalaceView::hideMarks() {
    if (punishment_) punishment_->hide();
    voidMark_->hide();
    pattern_->hide();
    earthSpirit_->hide();
    gateSpirit_->hide();
    seasonal_->hide();
}

void PalaceView::noteEntered(std::optional<interpret::MarkKind> mark) {
    hovered_ = true;
    hoveredMark_ = mark;
    emit entered();
}

bool PalaceView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        noteEntered(board::markKindOf(watched, this));
    } else if (event->type() == QEvent::Leave) {
        // Off a mark, the palace itself is read again.
        const std::optional<interpret::MarkKind> mark = board::markKindOf(watched, this);
        if (mark && mark == hoveredMark_ && hovered_) noteEntered(std::nullopt);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return PalaceFrame::eventFilter(watched, event);
}

void PalaceView::enterEvent(QEnterEvent* event) {
    PalaceFrame::enterEvent(event);
    noteEntered(std::nullopt);
}

void PalaceView::leaveEvent(QEvent* event) {
    PalaceFrame::leaveEvent(event);
    hovered_ = false;
    hoveredMark_.reset();
    emit left();
}

void PalaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

}  // namespace qmpan
