#pragma once
// How the chart page draws its texts: fonts relative to the page's font,
// text colours, the small mark boxes, and room kept for hidden marks. Shared
// by the page and its palace views.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string_view>

#include "chart/chart.h"
#include "interpret/mark_notes.h"
#include "qtext/qt_text.h"

class QLabel;
class QWidget;

namespace qmpan::board {

// The hover-note code spells qmpan::qt this way.
inline QString fromUtf8(std::string_view text) { return qt(text); }

inline const QColor InkColour(44, 44, 52);
inline const QColor PaperColour(246, 240, 226);

// The board's texts grow with the board; each remembers its size relative to
// the page's font under this property.
inline constexpr char FontFactorProperty[] = "qmpanFontFactor";

// A font `factor` times the size of `base`, in whatever unit `base` is set in,
// so the desktop's font choice and scaling carry through.
QFont scaledFont(const QFont& base, qreal factor, bool bold = false);

void setTextColour(QWidget* widget, const QColor& colour);

// Sets the colour a table gives; without an entry the label keeps its colour.
void applyTableColour(QLabel* label, const std::optional<chart::Rgb>& rgb);

// A label of the board in ink colour, its font `sizeFactor` times the font of
// `parent`, growing with the board.
QLabel* makeLabel(QWidget* parent, const QString& name, qreal sizeFactor, Qt::Alignment alignment = Qt::AlignCenter);

// A small square box with one character (the void and punishment marks).
QLabel* makeMarkBox(QWidget* parent, const QString& name, const QString& text, const QColor& colour);

// A widget of the board that stands for a mark carries its kind, so hovering
// over it can show the mark's note. Texts inside it are made transparent for
// the mouse: the widget itself sees the mouse come and go.
void tagMark(QWidget* widget, interpret::MarkKind kind);
// The kind of the mark `widget` belongs to: its own, or that of the nearest
// tagged ancestor below `stop`; nullopt for a widget of no mark.
std::optional<interpret::MarkKind> markKindOf(const QObject* widget, const QObject* stop);

// Marks are laid out in fixed cells; keeping their room while hidden stops the
// palace contents from shifting from chart to chart.
void keepRoomWhenHidden(QWidget* widget);

}  // namespace qmpan::board
