#pragma once
// Keeping windows on the screen. All rectangles are window frames (title bar
// and borders included) in screen coordinates.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace qmpan {

// `frame` moved, and first shrunk where it is larger, so that it lies inside
// `available`.
QRect fitInside(const QRect& frame, const QRect& available);

// A frame of `preferred` size, shrunk to fit, centred in `available`: the
// main window at its first start.
QRect centredFrame(const QSize& preferred, const QRect& available);

// A frame of `size` beside `anchor`: right of it when it fits there, else
// left of it, else on the side with more room; its top level with the
// anchor's top; always inside `available`.
QRect frameBeside(const QRect& anchor, const QSize& size, const QRect& available, int gap = 6);

// Title bar and borders the window manager adds to a window whose frame is
// not known yet.
inline constexpr QMargins AssumedFrameMargins(6, 32, 6, 6);

// The title bar and borders of a window: those the window manager gave it
// once shown, else AssumedFrameMargins.
QMargins frameMarginsOf(const QWidget* window);

// The available area of the screen a window belongs to: that of its owner
// (the window of its parent) when it has one, else its own.
QRect availableFor(const QWidget* window);

// Makes a dialog lie whole on the screen it belongs to: at least as large as
// its contents need where the screen has room, no larger than the screen,
// moved in where it would stand out. Called as it is shown.
void keepOnScreen(QWidget* window);

}  // namespace qmpan
