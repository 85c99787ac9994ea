#pragma once
// The chart page (排盘): header lines, the nine palaces south-up, the ring of
// the twelve branches around them, and the page's buttons. The page only
// renders a Chart the engine computed; it keeps the last one it drew so the
// hover note and the detail window can read back what is shown.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "chart/chart.h"

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace qmpan {

class PalaceFrame;
class HorseBadge;

// What the page shows for one outer palace, read back from its labels.
struct ShownPalace {
    QString trigram;
    QString spirit;
    QString star;
    QString gate;
    QString heavenStem;
    QString earthStem;
    QString hiddenStem;
};

class ChartPage : public QWidget {
    Q_OBJECT

public:
    explicit ChartPage(QWidget* parent = nullptr);

    // Draws a chart. Every mark the chart does not set is hidden.
    void showChart(const chart::Chart& chart);

    // Hides the punishment, void, pattern, spirit-row and seasonal marks and
    // the special title; texts, hidden stems and horse badges stay.
    void resetMarkers();

    const std::optional<chart::Chart>& shownChart() const { return shown_; }

    // `trigram` is one of 坎 艮 震 巽 离 坤 兑 乾; anything else gives an
    // empty record.
    ShownPalace shownPalace(const QString& trigram) const;

    // The trigram of the palace frame under the mouse pointer, or empty.
    QString palaceUnderMouse() const;

    QPlainTextEdit* infoBox() const { return infoBox_; }

signals:
    void previousRequested();
    void nextRequested();
    void backRequested();
    void savePictureRequested();
    void copyPictureRequested();
    void forumRequested();
    void palaceEntered(const QString& trigram);
    void palaceDoubleClicked(const QString& trigram);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PalaceWidgets {
        PalaceFrame* frame = nullptr;
        QLabel* spirit = nullptr;
        QLabel* star = nullptr;
        QLabel* gate = nullptr;
        QLabel* heavenStem = nullptr;
        QLabel* earthStem = nullptr;
        QLabel* hiddenStem = nullptr;
        QLabel* earthSpirit = nullptr;
        QLabel* gateSpirit = nullptr;
        QLabel* earthGrowth = nullptr;
        QLabel* heavenGrowth = nullptr;
        QLabel* seasonal = nullptr;
        QLabel* pattern = nullptr;
        QLabel* voidMark = nullptr;
        QLabel* punishment = nullptr;  // only 艮 震 巽 离 坤
        HorseBadge* horse = nullptr;   // only 艮 坤 巽 乾
    };
    struct RingWidgets {
        QFrame* generalBox = nullptr;
        QFrame* monthGeneralBox = nullptr;
        QFrame* buildingStarBox = nullptr;
        QLabel* general = nullptr;
        QLabel* monthGeneral = nullptr;
        QLabel* buildingStar = nullptr;
    };

    QWidget* buildBoard();
    QWidget* buildPalace(int ringIndex);
    QWidget* buildCentre();
    QWidget* buildRingSlot(int branchIndex, Qt::Orientation orientation);
    QWidget* buildSidePanel();
    void showDesignTexts();
    void watchPalace(QWidget* widget, int ringIndex);
    void toggleGeneralRings();
    void toggleBuildingStarRing();
    void rescaleBoard();

    QWidget* board_ = nullptr;
    QSize boardBaseSize_;
    qreal boardScale_ = 1.0;
    std::optional<chart::Chart> shown_;
    std::array<PalaceWidgets, 8> palaces_{};  // by RingIndex − 1
    std::array<RingWidgets, 12> ring_{};      // by branch index, 子 = 0

    QLabel* centreEarthStem_ = nullptr;
    QLabel* centreLodgedStem_ = nullptr;
    QLabel* centreHiddenStem_ = nullptr;
    std::array<QLabel*, 4> centrePillars_{};
    QLabel* centreTitle_ = nullptr;

    QLabel* civilDate_ = nullptr;
    QLabel* lunarDate_ = nullptr;
    QLabel* pillars_ = nullptr;
    QLabel* termName_ = nullptr;
    QLabel* juLine_ = nullptr;
    QLabel* xunLine_ = nullptr;
    QLabel* monthGeneral_ = nullptr;
    QLabel* noble_ = nullptr;
    QLabel* dutyStar_ = nullptr;
    QLabel* dutyGate_ = nullptr;
    QLabel* voidLine_ = nullptr;
    QLabel* specialTitle_ = nullptr;
    QLabel* bannerUpper_ = nullptr;
    QLabel* bannerLower_ = nullptr;
    QLabel* generalSwitch_ = nullptr;
    QLabel* buildingSwitch_ = nullptr;
    QPlainTextEdit* infoBox_ = nullptr;
};

}  // namespace qmpan
