#include "qmpan/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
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

QMargins frameMarginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
    return known.isNull() ? AssumedFrameMargins : known;
}

QRect availableFor(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = QGuiApplication::screenAt(owner->frameGeometry().center());
    if (!screen) screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

void keepOnScreen(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();
    const QRect available = availableFor(window);
    const QMargins margins = frameMarginsOf(window);
    const QSize room = available.size().shrunkBy(margins);
    const QSize size = window->size().expandedTo(window->minimumSizeHint()).boundedTo(room);
    if (size != window->size()) window->resize(size);
    const QRect frame(window->pos(), size.grownBy(margins));
    const QRect inside = fitInside(frame, available);
    if (inside.topLeft() != frame.topLeft()) window->move(inside.topLeft());
}

}  // namespace qmpan
