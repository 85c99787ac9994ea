#pragma once
// The palace detail window: everything the notes say about one outer palace
// of the chart, on nine tab pages. It shows a snapshot of what the chart page
// showed for the palace when it was opened or last refreshed.

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace qmdetail {

// The texts the chart page shows for one palace.
struct PalaceTexts {
    QString trigram;     // 坎 艮 震 巽 离 坤 兑 乾
    QString heavenStem;  // 天盘天干
    QString earthStem;   // 地盘天干
    QString hiddenStem;  // 阴干
    QString spirit;      // 八神
    QString star;        // 九星, possibly the lodged form such as 戊禽芮
    QString gate;        // 八门
};

// One page of the window: its tab caption and the note it shows.
struct DetailPage {
    QString caption;
    QString note;
};

// The nine pages for a palace, in tab order: 格局, 阴干格局, 八神, 九星, 八门,
// 宫位, 天干阴干, 天干, 地干.
std::array<DetailPage, 9> detailPagesFor(const PalaceTexts& palace);

class PalaceDetailWindow : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window this one belongs to; it stays usable while this
    // window is open. The window deletes itself when closed.
    explicit PalaceDetailWindow(QWidget* owner);

    // Fills the caption and the nine pages for a palace and selects page 1.
    void showPalace(const PalaceTexts& palace);

private:
    QLabel* caption_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, 9> notes_{};
};

}  // namespace qmdetail
