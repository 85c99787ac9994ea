#include "qmpan/palace_frame.h"

#include <QPainter>

namespace qmpan {

PalaceFrame::PalaceFrame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
}

void PalaceFrame::setBorderColour(const QColor& colour) {
    if (colour == borderColour_) return;
    borderColour_ = colour;
    update();
}

void PalaceFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), QColor(253, 250, 242));
    QPen pen(borderColour_);
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace qmpan
