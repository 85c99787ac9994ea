#include "qmpan/mark_box.h"

#include <QPainter>

namespace qmpan {

MarkBox::MarkBox(const QString& text, const QColor& colour, QWidget* parent) : QLabel(text, parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MarkBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int side = qMax(metrics.height(), metrics.horizontalAdvance(text())) + 4;
    return {side, side};
}

QSize MarkBox::minimumSizeHint() const { return sizeHint(); }

void MarkBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::WindowText);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(QColor(255, 252, 246));
    painter.drawRoundedRect(box, 2, 2);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace qmpan
