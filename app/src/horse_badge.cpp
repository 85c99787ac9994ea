#include "qmpan/horse_badge.h"

#include <QPainter>
#include <QPainterPath>

namespace qmpan {

HorseBadge::HorseBadge(QWidget* parent) : QWidget(parent) {
    setToolTip(QStringLiteral("马星"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize HorseBadge::sizeHint() const {
    const int side = fontMetrics().height() + 2;
    return {side, side};
}

QSize HorseBadge::minimumSizeHint() const { return sizeHint(); }

void HorseBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate((width() - side) / 2.0, (height() - side) / 2.0);
    painter.scale(side / 100.0, side / 100.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(168, 38, 30));
    painter.drawEllipse(QRectF(2, 2, 96, 96));

    // A horse's head seen from the side, facing left, drawn in a 100 × 100 box.
    QPainterPath head;
    head.moveTo(70, 90);
    head.cubicTo(74, 70, 72, 45, 63, 24);
    head.lineTo(60, 10);
    head.lineTo(53, 21);
    head.cubicTo(45, 22, 38, 26, 32, 34);
    head.lineTo(18, 55);
    head.cubicTo(14, 62, 18, 68, 26, 67);
    head.lineTo(38, 61);
    head.cubicTo(43, 66, 46, 72, 44, 90);
    head.closeSubpath();
    painter.setBrush(QColor(252, 244, 228));
    painter.drawPath(head);

    // The mane along the back of the neck.
    painter.setPen(QPen(QColor(252, 244, 228), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(68, 30), QPointF(76, 40));
    painter.drawLine(QPointF(72, 44), QPointF(80, 54));
    painter.drawLine(QPointF(74, 58), QPointF(81, 68));

    // The eye.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(168, 38, 30));
    painter.drawEllipse(QRectF(40, 33, 6, 6));
}

}  // namespace qmpan
