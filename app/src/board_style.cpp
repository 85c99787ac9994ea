#include "board_style.h"

#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "qmpan/mark_box.h"

namespace qmpan::board {

QFont scaledFont(const QFont& base, qreal factor, bool bold) {
    QFont font(base);
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() * factor);
    } else if (base.pixelSize() > 0) {
        font.setPixelSize(qMax(1, qRound(base.pixelSize() * factor)));
    }
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void applyTableColour(QLabel* label, const std::optional<chart::Rgb>& rgb) {
    if (rgb) setTextColour(label, QColor(rgb->red, rgb->green, rgb->blue));
}

QLabel* makeLabel(QWidget* parent, const QString& name, qreal sizeFactor, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(scaledFont(parent->font(), sizeFactor));
    label->setProperty(FontFactorProperty, sizeFactor);
    label->setAlignment(alignment);
    setTextColour(label, InkColour);
    return label;
}

QLabel* makeMarkBox(QWidget* parent, const QString& name, const QString& text, const QColor& colour) {
    auto* box = new MarkBox(text, colour, parent);
    box->setObjectName(name);
    box->setFont(scaledFont(parent->font(), 0.8));
    box->setProperty(FontFactorProperty, 0.8);
    return box;
}

void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

namespace {
constexpr char MarkKindProperty[] = "qmpanMarkKind";
}

void tagMark(QWidget* widget, interpret::MarkKind kind) {
    widget->setProperty(MarkKindProperty, static_cast<int>(kind));
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::optional<interpret::MarkKind> markKindOf(const QObject* widget, const QObject* stop) {
    for (const QObject* o = widget; o && o != stop; o = o->parent()) {
        const QVariant kind = o->property(MarkKindProperty);
        if (kind.isValid()) return static_cast<interpret::MarkKind>(kind.toInt());
    }
    return std::nullopt;
}

}  // namespace qmpan::board
