#pragma once
// One outer palace of the chart page: the frame with the spirit, star, gate,
// the stems, the growth stages and the marks of one chart::PalaceCell. The
// view keeps the cell it was given; nothing is read back from its labels.

#include <QString>
#include <optional>

#include "chart/chart.h"
#include "interpret/mark_notes.h"
#include "qmpan/palace_frame.h"

class QLabel;

namespace qmpan {

class HorseBadge;

class PalaceView : public PalaceFrame {
    Q_OBJECT

public:
    // `ringIndex` 1..8: 坎 艮 震 巽 离 坤 兑 乾.
    explicit PalaceView(int ringIndex, QWidget* parent = nullptr);

    int ringIndex() const { return ringIndex_; }
    QString trigram() const;

    // Draws a cell with the text colours of `colours`. Every mark the cell
    // does not set is hidden.
    void showCell(const chart::PalaceCell& cell, const chart::ColourTables& colours);

    // The cell shown now.
    const chart::PalaceCell& cell() const { return cell_; }

    // Hides the punishment, void, pattern, spirit-row and seasonal marks;
    // texts, the hidden stem and the horse badge stay.
    void hideMarks();

    // Whether the mouse is inside the frame, by the enter and leave events
    // the view has seen.
    bool isHovered() const { return hovered_; }

    // The mark under the mouse (pattern tag, punishment, void, horse, growth
    // stages, seasonal state, hidden stem, the two extra spirit rows), or
    // nullopt while the mouse is on the rest of the palace or outside it.
    std::optional<interpret::MarkKind> hoveredMark() const { return hoveredMark_; }

signals:
    // The mouse came into the frame, or moved onto or off one of its marks.
    void entered();
    void left();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void noteEntered(std::optional<interpret::MarkKind> mark);

    int ringIndex_;
    chart::PalaceCell cell_;
    bool hovered_ = false;
    std::optional<interpret::MarkKind> hoveredMark_;

    QLabel* spirit_ = nullptr;
    QLabel* star_ = nullptr;
    QLabel* gate_ = nullptr;
    QLabel* heavenStem_ = nullptr;
    QLabel* earthStem_ = nullptr;
    QLabel* hiddenStem_ = nullptr;
    QLabel* earthSpirit_ = nullptr;
    QLabel* gateSpirit_ = nullptr;
    QLabel* earthGrowth_ = nullptr;
    QLabel* heavenGrowth_ = nullptr;
    QLabel* seasonal_ = nullptr;
    QLabel* pattern_ = nullptr;
    QLabel* voidMark_ = nullptr;
    QLabel* punishment_ = nullptr;  // only 艮 震 巽 离 坤
    HorseBadge* horse_ = nullptr;   // only 艮 坤 巽 乾
};

}  // namespace qmpan
