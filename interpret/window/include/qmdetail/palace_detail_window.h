#pragma once
// The palace detail window: everything the notes say about one outer palace
// of a chart, on ten tab pages. It is a dialog-type window of the main
// window, so the window manager keeps it above its owner.

#include <QString>
#include <QWidget>
#include <array>

#include "chart/chart.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace qmdetail {

// One page of the window: its tab caption and the note it shows.
struct DetailPage {
    QString caption;
    QString note;
};

// The nine pages for a palace, in tab order: 格局, 阴干格局, 八神, 九星, 八门,
// 宫位, 天干阴干, 天干, 地干.
std::array<DetailPage, 9> detailPagesFor(const chart::PalaceCell& palace);

// The tenth page, 格局: every mark palace `ringIndex` (1..8) of the chart
// shows, each headed by its name and followed by its note, then the two
// readings 门迫 and 入墓, each saying whether it holds for the palace.
DetailPage marksPageFor(const chart::Chart& chart, int ringIndex);

class PalaceDetailWindow : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window this one belongs to; it stays usable while this
    // window is open. The window deletes itself when closed.
    explicit PalaceDetailWindow(QWidget* owner);

    // Fills the caption and the ten pages for palace `ringIndex` (1..8) of a
    // chart. `chartName` names the chart (its time and method). A new palace
    // opens on page 1; the same palace of a new chart stays on the page being
    // read.
    void showPalace(const chart::Chart& chart, int ringIndex, const QString& chartName);

    // The same for a palace of the still picture shown before any chart: the
    // nine pages of its texts; the 格局 page lists no marks.
    void showPalace(const chart::PalaceCell& palace);

    // The trigram of the palace shown, or empty.
    QString trigram() const { return QString::fromStdString(palace_.trigram); }

private:
    void showPages(const chart::PalaceCell& palace, const QString& chartName, const DetailPage& marks);

    chart::PalaceCell palace_;
    QLabel* caption_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, 10> notes_{};
};

}  // namespace qmdetail
