#pragma once
// The chart page (排盘): header lines, the nine palaces south-up, the ring of
// the twelve branches around them, and the page's buttons. The page renders
// the Chart it is given and keeps that value; the hover note and the detail
// window read the chart, never the page's labels.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "chart/chart.h"
#include "interpret/mark_notes.h"
#include "qmpan/chart_command.h"

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace qmpan {

class PalaceView;

class ChartPage : public QWidget {
    Q_OBJECT

public:
    explicit ChartPage(QWidget* parent = nullptr);

    // Draws a chart. Every mark the chart does not set is hidden. The info
    // box is cleared, or, when the mouse is over a palace or a mark, shows
    // its note of the new chart.
    void showChart(const chart::Chart& chart);

    // Hides the punishment, void, pattern, spirit-row and seasonal marks and
    // the special title; texts, hidden stems and horse badges stay.
    void resetMarkers();

    const std::optional<chart::Chart>& shownChart() const { return shown_; }

    // The palace view of a trigram (坎 艮 震 巽 离 坤 兑 乾), or nullptr.
    PalaceView* palaceView(const QString& trigram) const;

    // The cell a palace shows: of the chart drawn, or of the still picture
    // shown before the first chart. nullptr for anything but a trigram.
    const chart::PalaceCell* shownCell(const QString& trigram) const;

    // The ring switches: whether the generals (天将, 月将) and the building
    // stars of the outer ring are shown.
    bool generalRingShown() const { return generalRingShown_; }
    bool buildingStarRingShown() const { return buildingStarRingShown_; }
    void setGeneralRingShown(bool shown);
    void setBuildingStarRingShown(bool shown);

    QPlainTextEdit* infoBox() const { return infoBox_; }
    QPushButton* forumButton() const { return forumButton_; }

    // The button of a command that acts on the chart: enabled with its own
    // tooltip, or disabled with `refusal`, which says why, as its tooltip.
    void setCommandState(ChartCommand command, bool enabled, const QString& refusal);

signals:
    void commandRequested(ChartCommand command);  // 前一局 后一局 复制图片 截图保存 复制文字 保存为案例
    void nowRequested();
    void backRequested();
    void forumRequested();
    void searchRequested();  // 择时
    void ringSwitchesChanged();  // by the user's click on a switch
    void palaceEntered(const QString& trigram);
    void palaceDoubleClicked(const QString& trigram);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RingWidgets {
        QFrame* generalBox = nullptr;
        QFrame* monthGeneralBox = nullptr;
        QFrame* buildingStarBox = nullptr;
        QLabel* general = nullptr;
        QLabel* monthGeneral = nullptr;
        QLabel* buildingStar = nullptr;
    };

    QWidget* buildBoard();
    QWidget* buildCentre();
    QWidget* buildRingSlot(int branchIndex, Qt::Orientation orientation);
    QWidget* buildSidePanel();
    void fixSidePanelWidth(QWidget* panel);
    void showDesign();
    void rescaleBoard();
    void enterPalace(PalaceView* view);
    void leavePalace(PalaceView* view);
    void showNoteOf(const PalaceView* view);
    void enterMark(QWidget* mark);
    bool showMarkNote(const QWidget* mark);
    chart::MarkSite markSite(const QWidget* mark, interpret::MarkKind kind) const;
    void writeNote(const QString& key, const QString& text);
    void updateSwitchTexts();

    QWidget* board_ = nullptr;
    QSize boardBaseSize_;
    qreal boardScale_ = 1.0;
    std::optional<chart::Chart> shown_;
    chart::Chart design_;  // the still picture shown before the first chart
    std::array<PalaceView*, 8> palaces_{};  // by RingIndex − 1
    std::array<RingWidgets, 12> ring_{};    // by branch index, 子 = 0
    PalaceView* hovered_ = nullptr;
    QWidget* hoveredMark_ = nullptr;  // a mark of the page outside the palaces
    QString noteKey_;  // what the note in the info box is about
    bool generalRingShown_ = true;
    bool buildingStarRingShown_ = true;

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
    QPushButton* forumButton_ = nullptr;
    struct CommandButton {
        QPushButton* button = nullptr;
        QString toolTip;  // while the command can act
    };
    std::array<CommandButton, ChartCommands.size()> commandButtons_{};
};

}  // namespace qmpan
