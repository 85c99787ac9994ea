#include "qmpan/screen_fit.h"

#include <algorithm>

namespace qmpan {

QRect fitInside(const QRect& frame, const QRect& available) {
    const QSize size = frame.size().boundedTo(available.size());
    const int x = std::clamp(frame.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(frame.y(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

QRect centredFrame(const QSize& preferred, const QRect& available) {
    const QSize size = preferred.boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return fitInside(frame, available);
}

QRect frameBeside(const QRect& anchor, const QSize& size, const QRect& available, int gap) {
    const int roomRight = available.right() - anchor.right() - gap;
    const int roomLeft = anchor.left() - available.left() - gap;
    int x = 0;
    if (size.width() <= roomRight) {
        x = anchor.right() + 1 + gap;
    } else if (size.width() <= roomLeft) {
        x = anchor.left() - gap - size.width();
    } else if (roomRight >= roomLeft) {
        x = available.right() + 1 - size.width();
    } else {
        x = available.left();
    }
    return fitInside(QRect(QPoint(x, anchor.top()), size), available);
}

}  // namespace qmpan
