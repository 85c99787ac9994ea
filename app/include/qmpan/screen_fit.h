#pragma once
// Keeping windows on the screen. All rectangles are window frames (title bar
// and borders included) in screen coordinates.

#include <QMargins>
#include <QRect>
#include <QSize>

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

}  // namespace qmpan
