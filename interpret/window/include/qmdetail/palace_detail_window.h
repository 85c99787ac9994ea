#pragma once
// The palace detail window: everything the notes say about one outer palace
// of a chart, on nine tab pages. It is a dialog-type window of the main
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

class PalaceDetailWindow : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window this one belongs to; it stays usable while this
    // window is open. The window deletes itself when closed.
    explicit PalaceDetailWindow(QWidget* owner);

    // Fills the caption and the nine pages for a palace. `chartName` names
    // the chart the palace belongs to (its time and method); empty before
    // any chart. A new palace opens on page 1; the same palace of a new chart
    // stays on the page being read.
    void showPalace(const chart::PalaceCell& palace, const QString& chartName);

    // The trigram of the palace shown, or empty.
    QString trigram() const { return QString::fromStdString(palace_.trigram); }

private:
    chart::PalaceCell palace_;
    QLabel* caption_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, 9> notes_{};
};

}  // namespace qmdetail
