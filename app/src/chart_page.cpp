#include "qmpan/chart_page.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string_view>

#include "board_style.h"
#include "chart/outer_ring.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "interpret/notes.h"
#include "qmpan/emblem.h"
#include "qmpan/mark_hover.h"
#include "qmpan/palace_view.h"
#include "qmpan/term_tooltip.h"

namespace qmpan {
namespace {

using board::fromUtf8;
using board::keepRoomWhenHidden;
using board::makeLabel;
using board::scaledFont;
using board::setTextColour;

// Where each palace sits in the board's 5 × 5 grid (row, column), south up:
// 巽 离 坤 / 震 中 兑 / 艮 坎 乾, inside the ring.
constexpr std::array<std::pair<int, int>, 8> PalaceCells = {
    {{3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}}};

// Where each branch sits on the ring (row, column), by branch index 子 = 0.
// Top 巳 午 未 left to right, right 申 酉 戌 downwards, bottom 亥 子 丑 right
// to left, left 寅 卯 辰 upwards.
constexpr std::array<std::pair<int, int>, 12> RingCells = {{{4, 2},
                                                            {4, 1},
                                                            {3, 0},
                                                            {2, 0},
                                                            {1, 0},
                                                            {0, 1},
                                                            {0, 2},
                                                            {0, 3},
                                                            {1, 4},
                                                            {2, 4},
                                                            {3, 4},
                                                            {4, 3}}};

// The side panel holds header lines of this many full-width characters (the
// longest, a lunar date with a leap month or the four pillars, take 13 and a
// half), and two columns of paired lines of half as many each. Its width is
// fixed by them, so that a chart with wider texts never moves the board.
constexpr int HeaderLineChars = 14;
constexpr int PairLineChars = 7;

QString verticalText(const QString& text) {
    QStringList characters;
    for (const QChar c : text) characters << QString(c);
    return characters.join(QLatin1Char('\n'));
}

QString text(const std::string& value) { return QString::fromStdString(value); }

// The still picture shown before the first chart: every star, gate and stem
// in its home palace.
chart::PalaceCell designCell(int ringIndex) {
    struct DesignPalace {
        const char* spirit;
        const char* star;
        const char* gate;
        const char* stem;
        const char* growth;
    };
    static constexpr std::array<DesignPalace, 8> Design = {{{"值符", "天蓬", "休门", "戊", " 胎"},
                                                            {"螣蛇", "天任", "生门", "丙", "长养"},
                                                            {"太阴", "天冲", "伤门", "庚", " 胎"},
                                                            {"六合", "天辅", "杜门", "辛", "死墓"},
                                                            {"白虎", "天英", "景门", "乙", "长生"},
                                                            {"玄武", "天芮", "死门", "己", "沐冠"},
                                                            {"九地", "天柱", "惊门", "丁", "长生"},
                                                            {"九天", "天心", "开门", "癸", "旺衰"}}};
    const DesignPalace& d = Design[static_cast<std::size_t>(ringIndex - 1)];
    chart::PalaceCell cell;
    cell.trigram = std::string(ganzhi::PalaceTrigrams[static_cast<std::size_t>(ringIndex - 1)]);
    cell.spirit = d.spirit;
    cell.star = d.star;
    cell.gate = d.gate;
    cell.heavenStem = d.stem;
    cell.earthStem = d.stem;
    cell.hiddenStem = d.stem;
    cell.heavenGrowthStage = d.growth;
    cell.earthGrowthStage = d.growth;
    // The marks keep the room of a typical text while hidden.
    cell.earthSpirit = "符";
    cell.gateSpirit = "值符";
    cell.seasonalState = "旺";
    cell.dunjiaPattern = "遁格";
    return cell;
}

// The still picture as a whole: the palaces above, the centre and ring with
// their home texts, and the banner's resting words.
chart::Chart designChart() {
    chart::Chart c;
    for (int r = 1; r <= 8; ++r) c.palace(r) = designCell(r);
    c.centre = {"壬", "己", "壬"};
    for (std::size_t b = 0; b < 12; ++b) {
        c.ring[b].monthGeneral = std::string(ganzhi::BranchNames[b]);
        c.ring[b].buildingStar = std::string(chart::buildingStarNames()[b]);
        c.ring[b].heavenlyGeneral = std::string(ganzhi::GeneralShortNames[b]);
    }
    c.header.centreTitle = "天 乙 遁 甲";
    c.header.fuFanYinLine1 = "运筹";
    c.header.fuFanYinLine2 = "帷幄";
    return c;
}

// The board of palaces and ring; it reports its size so the page can scale
// the texts on it.
class BoardWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (resized) resized();
    }
};

}  // namespace

ChartPage::ChartPage(QWidget* parent) : QWidget(parent), design_(designChart()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(buildBoard(), 1);
    QWidget* panel = buildSidePanel();
    layout->addWidget(panel, 0);
    showDesign();
    resetMarkers();
    fixSidePanelWidth(panel);
    // The board needs this much at the desktop's font; it never asks for
    // more, so growing texts cannot keep the window from shrinking again.
    boardBaseSize_ = board_->minimumSizeHint();
    board_->setMinimumSize(boardBaseSize_);
}

void ChartPage::rescaleBoard() {
    if (boardBaseSize_.isEmpty()) return;
    const qreal fit = qMin(qreal(board_->width()) / boardBaseSize_.width(),
                           qreal(board_->height()) / boardBaseSize_.height());
    const qreal scale = qBound(1.0, fit, 2.5);
    if (qAbs(scale - boardScale_) < 0.03) return;
    boardScale_ = scale;
    for (QWidget* widget : board_->findChildren<QWidget*>()) {
        const QVariant factor = widget->property(board::FontFactorProperty);
        if (!factor.isValid()) continue;
        widget->setFont(scaledFont(font(), factor.toReal() * scale, widget->font().bold()));
    }
}

QWidget* ChartPage::buildBoard() {
    auto* board = new BoardWidget(this);
    board_ = board;
    board->resized = [this] { rescaleBoard(); };
    board->setObjectName(QStringLiteral("九宫盘"));
    board->setAutoFillBackground(true);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, board::PaperColour);
    board->setPalette(palette);

    auto* grid = new QGridLayout(board);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    for (int r = 1; r <= 8; ++r) {
        auto* view = new PalaceView(r, board);
        palaces_[static_cast<std::size_t>(r - 1)] = view;
        const auto [row, column] = PalaceCells[static_cast<std::size_t>(r - 1)];
        grid->addWidget(view, row, column);
        connect(view, &PalaceView::entered, this, [this, view] { enterPalace(view); });
        connect(view, &PalaceView::left, this, [this, view] { leavePalace(view); });
        connect(view, &PalaceView::doubleClicked, this, [this, view] { emit palaceDoubleClicked(view->trigram()); });
    }
    grid->addWidget(buildCentre(), 2, 2);
    for (int b = 0; b < 12; ++b) {
        const auto [row, column] = RingCells[static_cast<std::size_t>(b)];
        const Qt::Orientation orientation = (row == 0 || row == 4) ? Qt::Horizontal : Qt::Vertical;
        grid->addWidget(buildRingSlot(b, orientation), row, column);
    }
    for (int i = 1; i <= 3; ++i) {
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }
    return board;
}

QWidget* ChartPage::buildCentre() {
    auto* centre = new QFrame(this);
    centre->setObjectName(QStringLiteral("中五宫_外形框"));
    centre->setFrameShape(QFrame::Box);
    centre->setAutoFillBackground(true);
    QPalette palette = centre->palette();
    palette.setColor(QPalette::Window, QColor(250, 244, 230));
    palette.setColor(QPalette::WindowText, QColor(150, 140, 120));
    centre->setPalette(palette);

    centreTitle_ = makeLabel(centre, QStringLiteral("中宫标题"), 1.0);
    centreTitle_->setFont(scaledFont(centre->font(), 1.0, true));
    setTextColour(centreTitle_, QColor(140, 36, 30));
    centreEarthStem_ = makeLabel(centre, QStringLiteral("中五地干"), 1.3);
    centreLodgedStem_ = makeLabel(centre, QStringLiteral("中五地干1"), 1.0);
    centreLodgedStem_->setToolTip(QStringLiteral("寄坤"));
    setTextColour(centreLodgedStem_, QColor(120, 120, 128));

    auto* hiddenFrame = new QFrame(centre);
    hiddenFrame->setObjectName(QStringLiteral("暗干天干8"));
    hiddenFrame->setFrameShape(QFrame::Box);
    hiddenFrame->setToolTip(QStringLiteral("暗干"));
    auto* hiddenLayout = new QHBoxLayout(hiddenFrame);
    hiddenLayout->setContentsMargins(2, 0, 2, 0);
    centreHiddenStem_ = makeLabel(hiddenFrame, QStringLiteral("阴干_中五"), 0.95);
    setTextColour(centreHiddenStem_, QColor(100, 100, 110));
    hiddenLayout->addWidget(centreHiddenStem_);
    board::tagMark(hiddenFrame, interpret::MarkKind::HiddenStem);
    hiddenFrame->installEventFilter(this);

    static constexpr std::array<std::string_view, 4> PillarNames = {"中五宫_年", "中五宫_月", "中五宫_日",
                                                                    "中五宫_时"};
    auto* pillarRow = new QHBoxLayout();
    pillarRow->setSpacing(4);
    pillarRow->addStretch(1);
    for (std::size_t i = 0; i < 4; ++i) {
        centrePillars_[i] = makeLabel(centre, fromUtf8(PillarNames[i]), 0.9);
        setTextColour(centrePillars_[i], QColor(70, 70, 80));
        pillarRow->addWidget(centrePillars_[i]);
    }
    pillarRow->addStretch(1);

    auto* stems = new QHBoxLayout();
    stems->setSpacing(6);
    stems->addStretch(1);
    stems->addWidget(centreLodgedStem_);
    stems->addWidget(centreEarthStem_);
    stems->addWidget(hiddenFrame);
    stems->addStretch(1);

    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(1);
    layout->addWidget(centreTitle_);
    layout->addLayout(pillarRow, 1);
    layout->addLayout(stems);
    return centre;
}

QWidget* ChartPage::buildRingSlot(int branchIndex, Qt::Orientation orientation) {
    const QString y = fromUtf8(ganzhi::BranchNames[static_cast<std::size_t>(branchIndex)]);
    RingWidgets& w = ring_[static_cast<std::size_t>(branchIndex)];

    auto* slot = new QWidget(this);
    slot->setObjectName(QStringLiteral("外环_") + y);
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(slot))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(slot));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    const auto makeBox = [&](const QString& boxName, const QString& labelName, const QColor& tint,
                             const QString& tip, QFrame*& box, QLabel*& label) {
        box = new QFrame(slot);
        box->setObjectName(boxName);
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, tint);
        palette.setColor(QPalette::WindowText, QColor(180, 170, 150));
        box->setPalette(palette);
        box->setToolTip(y + QStringLiteral("位 ") + tip);
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(1, 0, 1, 0);
        label = makeLabel(box, labelName, 0.95);
        inner->addWidget(label);
        layout->addWidget(box, 1);
    };
    makeBox(QStringLiteral("神将_外形框") + y, QStringLiteral("天将_") + y, QColor(248, 232, 214),
            QStringLiteral("天将"), w.generalBox, w.general);
    makeBox(QStringLiteral("月将_外形框") + y, QStringLiteral("月将_") + y, QColor(226, 236, 244),
            QStringLiteral("月将"), w.monthGeneralBox, w.monthGeneral);
    makeBox(QStringLiteral("建星_外形框") + y, QStringLiteral("十二建星_") + y, QColor(228, 240, 224),
            QStringLiteral("建星"), w.buildingStarBox, w.buildingStar);
    setTextColour(w.general, QColor(150, 70, 40));
    setTextColour(w.monthGeneral, QColor(40, 70, 120));
    setTextColour(w.buildingStar, QColor(50, 110, 60));
    for (const auto& [box, kind] : {std::pair{w.generalBox, interpret::MarkKind::HeavenlyGeneral},
                                    std::pair{w.monthGeneralBox, interpret::MarkKind::MonthGeneral},
                                    std::pair{w.buildingStarBox, interpret::MarkKind::BuildingStar}}) {
        board::tagMark(box, kind);
        box->installEventFilter(this);
    }
    return slot;
}

QWidget* ChartPage::buildSidePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("排盘信息栏"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    // Header lines take the width the panel gives them, never a width of
    // their own.
    const auto headerLabel = [&](const char* name, qreal factor = 1.0) {
        QLabel* label = makeLabel(panel, QString::fromUtf8(name), factor, Qt::AlignLeft | Qt::AlignVCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    civilDate_ = headerLabel("公历时间信息");
    lunarDate_ = headerLabel("阴历时间信息");
    pillars_ = headerLabel("时间四柱");
    termName_ = headerLabel("节气名");
    juLine_ = headerLabel("那一局");
    xunLine_ = headerLabel("旬首");
    monthGeneral_ = headerLabel("月将");
    noble_ = headerLabel("贵人");
    dutyStar_ = headerLabel("值符信息");
    dutyGate_ = headerLabel("值使信息");
    voidLine_ = headerLabel("旬空信息");
    specialTitle_ = headerLabel("特殊标题", 1.05);
    specialTitle_->setFont(scaledFont(panel->font(), 1.05, true));
    setTextColour(specialTitle_, QColor(176, 40, 30));
    setTextColour(juLine_, QColor(140, 36, 30));
    keepRoomWhenHidden(specialTitle_);
    board::tagMark(specialTitle_, interpret::MarkKind::SpecialHour);
    specialTitle_->installEventFilter(this);

    // The fu-yin / fan-yin banner: two lines on a small seal.
    auto* seal = new PictureBox(paintSealPicture, panel);
    seal->setObjectName(QStringLiteral("图片框1"));
    seal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* sealLayout = new QVBoxLayout(seal);
    sealLayout->setContentsMargins(6, 5, 6, 5);
    sealLayout->setSpacing(0);
    bannerUpper_ = makeLabel(seal, QStringLiteral("透明标签35"), 1.05);
    bannerLower_ = makeLabel(seal, QStringLiteral("透明标签36"), 1.05);
    for (QLabel* line : {bannerUpper_, bannerLower_}) {
        line->setFont(scaledFont(panel->font(), 1.05, true));
        setTextColour(line, QColor(255, 244, 226));
        sealLayout->addWidget(line);
    }
    board::tagMark(seal, interpret::MarkKind::FuFanYinBanner);
    seal->installEventFilter(this);

    auto* top = new QHBoxLayout();
    top->setSpacing(6);
    auto* dates = new QVBoxLayout();
    dates->setSpacing(2);
    dates->addWidget(civilDate_);
    dates->addWidget(lunarDate_);
    dates->addWidget(termName_);
    top->addLayout(dates, 1);
    top->addWidget(seal, 0, Qt::AlignTop | Qt::AlignRight);
    column->addLayout(top);
    column->addWidget(pillars_);

    auto* pairs = new QGridLayout();
    pairs->setHorizontalSpacing(10);
    pairs->setVerticalSpacing(2);
    pairs->addWidget(juLine_, 0, 0);
    pairs->addWidget(xunLine_, 0, 1);
    pairs->addWidget(monthGeneral_, 1, 0);
    pairs->addWidget(noble_, 1, 1);
    pairs->addWidget(dutyStar_, 2, 0);
    pairs->addWidget(dutyGate_, 2, 1);
    pairs->setColumnStretch(0, 1);
    pairs->setColumnStretch(1, 1);
    const int pairWidth = juLine_->fontMetrics().horizontalAdvance(QString(PairLineChars, QChar(0x56FD)));
    pairs->setColumnMinimumWidth(0, pairWidth);
    pairs->setColumnMinimumWidth(1, pairWidth);
    column->addLayout(pairs);
    column->addWidget(voidLine_);
    column->addWidget(specialTitle_);

    // The two ring switches: each shows what a click on it does.
    auto* switches = new QHBoxLayout();
    switches->setSpacing(2);
    const auto makeSwitch = [&](const char* caption, const char* name) {
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        QLabel* toggle = makeLabel(panel, QString::fromUtf8(name), 1.0, Qt::AlignLeft | Qt::AlignVCenter);
        toggle->setCursor(Qt::PointingHandCursor);
        setTextColour(toggle, QColor(30, 80, 170));
        QFont font = toggle->font();
        font.setUnderline(true);
        toggle->setFont(font);
        toggle->installEventFilter(this);
        switches->addWidget(label);
        switches->addWidget(toggle);
        switches->addSpacing(10);
        return toggle;
    };
    generalSwitch_ = makeSwitch("穿壬：", "标签13");
    generalSwitch_->setToolTip(QStringLiteral("隐藏或显示外环的天将与月将"));
    buildingSwitch_ = makeSwitch("建星：", "标签11");
    buildingSwitch_->setToolTip(QStringLiteral("隐藏或显示外环的十二建星"));
    switches->addStretch(1);
    column->addLayout(switches);
    updateSwitchTexts();

    column->addWidget(new QLabel(QStringLiteral("格局信息："), panel));
    infoBox_ = new QPlainTextEdit(panel);
    infoBox_->setObjectName(QStringLiteral("返回_信息编辑框"));
    infoBox_->setReadOnly(true);
    infoBox_->setFocusPolicy(Qt::ClickFocus);
    infoBox_->setMinimumHeight(infoBox_->fontMetrics().lineSpacing() * 4);
    // The box takes the width the header lines need, not a width of its own.
    infoBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    column->addWidget(infoBox_, 1);

    const auto makeButton = [&](const char* name, const char* caption, auto signal) {
        auto* button = new QPushButton(QString::fromUtf8(caption), panel);
        button->setObjectName(QString::fromUtf8(name));
        connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    // 前一局 现在 后一局 in one row, the other commands in pairs below.
    auto* steps = new QHBoxLayout();
    steps->setSpacing(4);
    QPushButton* previous = makeButton("前翻", "前一局", &ChartPage::previousRequested);
    previous->setToolTip(QStringLiteral("前一局（←）"));
    QPushButton* now = makeButton("现在_排盘", "现在", &ChartPage::nowRequested);
    now->setToolTip(QStringLiteral("排出此刻的盘（F5）"));
    QPushButton* next = makeButton("后翻", "后一局", &ChartPage::nextRequested);
    next->setToolTip(QStringLiteral("后一局（→）"));
    for (QPushButton* button : {previous, now, next}) {
        button->setMinimumWidth(0);
        steps->addWidget(button, 1);
    }
    column->addLayout(steps);

    auto* buttons = new QGridLayout();
    buttons->setSpacing(4);
    struct Command {
        const char* name;
        const char* caption;
        const char* tip;  // nullptr: none
        void (ChartPage::*signal)();
    };
    const Command commands[] = {
        {"按钮14", "返回起局", nullptr, &ChartPage::backRequested},
        {"按钮12", "截图保存", "截图保存（Ctrl+S）", &ChartPage::savePictureRequested},
        {"按钮2", "复制图片", "复制图片（Ctrl+C）", &ChartPage::copyPictureRequested},
        {"复制文字", "复制文字", "把盘面复制成文字（Ctrl+Shift+C）", &ChartPage::copyTextRequested},
        {"择时_排盘", "择时", "按条件查找合适的时辰", &ChartPage::searchRequested},
        {"保存为案例", "保存为案例", "把这个盘连同问题、断语和结果保存到案例库（Ctrl+D）", &ChartPage::saveCaseRequested},
    };
    int i = 0;
    for (const Command& c : commands) {
        QPushButton* button = makeButton(c.name, c.caption, c.signal);
        if (c.tip != nullptr) button->setToolTip(QString::fromUtf8(c.tip));
        buttons->addWidget(button, i / 2, i % 2);
        ++i;
    }
    forumButton_ = makeButton("按钮6", "交流论坛", &ChartPage::forumRequested);
    buttons->addWidget(forumButton_, i / 2, 0, 1, 2);
    column->addLayout(buttons);
    return panel;
}

void ChartPage::fixSidePanelWidth(QWidget* panel) {
    const auto lineWidth = [](const QLabel* label, int characters) {
        return label->fontMetrics().horizontalAdvance(QString(characters, QChar(0x56FD)));
    };
    const QWidget* seal = bannerUpper_->parentWidget();
    const int width = std::max({panel->sizeHint().width(),
                            lineWidth(lunarDate_, HeaderLineChars) + 6 + seal->sizeHint().width(),
                            lineWidth(pillars_, HeaderLineChars), lineWidth(voidLine_, HeaderLineChars),
                            lineWidth(specialTitle_, HeaderLineChars),
                            2 * lineWidth(juLine_, PairLineChars) + 10});
    panel->setFixedWidth(width);
}

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == generalSwitch_ || watched == buildingSwitch_) && event->type() == QEvent::MouseButtonPress) {
        if (watched == generalSwitch_) {
            setGeneralRingShown(!generalRingShown_);
        } else {
            setBuildingStarRingShown(!buildingStarRingShown_);
        }
        emit ringSwitchesChanged();
        return true;
    }
    // The marks outside the palaces: banner, special title, centre hidden
    // stem and ring cells.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && board::markKindOf(widget, widget->parent())) {
        if (event->type() == QEvent::Enter) {
            enterMark(widget);
        } else if (event->type() == QEvent::Leave && hoveredMark_ == widget) {
            hoveredMark_ = nullptr;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChartPage::updateSwitchTexts() {
    const auto actionText = [](bool shown) { return shown ? QStringLiteral("隐藏") : QStringLiteral("显示"); };
    generalSwitch_->setText(actionText(generalRingShown_));
    buildingSwitch_->setText(actionText(buildingStarRingShown_));
}

void ChartPage::setGeneralRingShown(bool shown) {
    generalRingShown_ = shown;
    for (RingWidgets& w : ring_) {
        w.monthGeneralBox->setVisible(shown);
        w.generalBox->setVisible(shown);
    }
    updateSwitchTexts();
}

void ChartPage::setBuildingStarRingShown(bool shown) {
    buildingStarRingShown_ = shown;
    for (RingWidgets& w : ring_) w.buildingStarBox->setVisible(shown);
    updateSwitchTexts();
}

void ChartPage::resetMarkers() {
    for (PalaceView* view : palaces_) view->hideMarks();
    specialTitle_->hide();
}

void ChartPage::showDesign() {
    const chart::ColourTables noColours;
    for (int r = 1; r <= 8; ++r) palaces_[static_cast<std::size_t>(r - 1)]->showCell(design_.palace(r), noColours);

    centreEarthStem_->setText(text(design_.centre.earthStem));
    centreLodgedStem_->setText(text(design_.centre.lodgedStem));
    centreHiddenStem_->setText(text(design_.centre.hiddenStem));
    for (QLabel* pillar : centrePillars_) pillar->setText(verticalText(QStringLiteral("干支")));
    centreTitle_->setText(text(design_.header.centreTitle));

    for (std::size_t b = 0; b < 12; ++b) {
        ring_[b].general->setText(text(design_.ring[b].heavenlyGeneral));
        ring_[b].monthGeneral->setText(text(design_.ring[b].monthGeneral));
        ring_[b].buildingStar->setText(text(design_.ring[b].buildingStar));
    }

    civilDate_->setText(QStringLiteral("公历：年月日时分"));
    lunarDate_->setText(QStringLiteral("农历：年月日"));
    pillars_->setText(QStringLiteral("年柱 月柱 日柱 时柱"));
    termName_->setText(QStringLiteral("节气"));
    juLine_->setText(QStringLiteral("阴阳遁局"));
    xunLine_->setText(QStringLiteral("旬首："));
    monthGeneral_->setText(QStringLiteral("月将："));
    noble_->setText(QStringLiteral("贵人："));
    dutyStar_->setText(QStringLiteral("值符："));
    dutyGate_->setText(QStringLiteral("值使："));
    voidLine_->setText(QStringLiteral("旬空："));
    specialTitle_->setText(QString());
    bannerUpper_->setText(text(design_.header.fuFanYinLine1));
    bannerLower_->setText(text(design_.header.fuFanYinLine2));
}

void ChartPage::showChart(const chart::Chart& chart) {
    shown_ = chart;
    const chart::ChartHeader& h = chart.header;
    civilDate_->setText(h.timeLine.empty() ? text(h.civilDateLine)
                                           : text(h.civilDateLine) + QStringLiteral(" · ") +
                                                 QString::fromUtf8(place::timeBasisText(h.rules.basis).data(),
                                                                   static_cast<qsizetype>(place::timeBasisText(h.rules.basis).size())));
    civilDate_->setToolTip(text(h.timeLine));  // the place and clock read by, when not Beijing time
    lunarDate_->setText(text(h.lunarDateLine));
    lunarDate_->setToolTip(lunarDateToolTip(chart));
    pillars_->setText(text(h.pillarsLine));
    termName_->setText(text(h.solarTermName));
    termName_->setToolTip(termToolTip(chart));
    juLine_->setText(text(h.juLine));
    juLine_->setToolTip(juBasisToolTip(chart));
    xunLine_->setText(text(h.xunLine));
    monthGeneral_->setText(text(h.monthGeneralLine));
    noble_->setText(text(h.nobleLine));
    dutyStar_->setText(text(h.dutyStarLine));
    dutyGate_->setText(text(h.dutyGateLine));
    voidLine_->setText(text(h.voidLine));
    specialTitle_->setText(text(h.specialHourPattern));
    specialTitle_->setVisible(!h.specialHourPattern.empty());
    bannerUpper_->setText(text(h.fuFanYinLine1));
    bannerLower_->setText(text(h.fuFanYinLine2));

    for (int r = 1; r <= 8; ++r) palaces_[static_cast<std::size_t>(r - 1)]->showCell(chart.palace(r), chart.colours);

    centreEarthStem_->setText(text(chart.centre.earthStem));
    centreLodgedStem_->setText(text(chart.centre.lodgedStem));
    centreHiddenStem_->setText(text(chart.centre.hiddenStem));
    const std::array<int, 4> pillarIndices = {h.pillars.year, h.pillars.month, h.pillars.day, h.pillars.hour};
    for (std::size_t i = 0; i < 4; ++i) {
        centrePillars_[i]->setText(verticalText(fromUtf8(ganzhi::ganZhiName(pillarIndices[i]))));
    }
    centreTitle_->setText(text(h.centreTitle));

    for (std::size_t b = 0; b < 12; ++b) {
        const chart::RingCell& cell = chart.ring[b];
        ring_[b].general->setText(text(cell.heavenlyGeneral));
        ring_[b].monthGeneral->setText(text(cell.monthGeneral));
        ring_[b].buildingStar->setText(text(cell.buildingStar));
    }

    // The note in the info box belonged to the previous chart.
    noteKey_.clear();
    if (hovered_) {
        showNoteOf(hovered_);
    } else if (!(hoveredMark_ && hoveredMark_->isVisible() && showMarkNote(hoveredMark_))) {
        infoBox_->clear();
    }
}

void ChartPage::enterPalace(PalaceView* view) {
    hovered_ = view;
    hoveredMark_ = nullptr;
    showNoteOf(view);
    emit palaceEntered(view->trigram());
}

void ChartPage::enterMark(QWidget* mark) {
    hoveredMark_ = mark;
    hovered_ = nullptr;
    showMarkNote(mark);
}

void ChartPage::leavePalace(PalaceView* view) {
    if (hovered_ == view) hovered_ = nullptr;
}

// The box names the palace, then gives the note of the mark under the mouse,
// or, elsewhere in the palace, the note of its heaven stem over its earth
// stem.
void ChartPage::showNoteOf(const PalaceView* view) {
    const chart::PalaceCell& cell = view->cell();
    const QString palace = view->trigram() + QStringLiteral("宫");
    if (const std::optional<interpret::MarkKind> kind = view->hoveredMark()) {
        if (const auto note = interpret::markNoteOf(*kind, palaceMarkText(cell, *kind))) {
            writeNote(palace + QLatin1Char(' ') + text(note->name), markBoxText(palace, *note));
            return;
        }
    }
    const std::string pair = cell.heavenStem + "加" + cell.earthStem;
    writeNote(view->trigram() + text(pair), QStringLiteral("【") + palace + QStringLiteral("】") +
                                                 fromUtf8(interpret::stemCombinationText(pair)));
}

// The note of a mark outside the palaces, read from the chart shown; false
// when the text shown is none the notes know.
bool ChartPage::showMarkNote(const QWidget* mark) {
    const std::optional<interpret::MarkKind> kind = board::markKindOf(mark, mark->parentWidget());
    if (!kind) return false;
    QString place;
    const std::optional<interpret::MarkNote> note = interpret::markNoteOf(*kind, markText(mark, *kind, &place));
    if (!note) return false;
    writeNote(place + QLatin1Char(' ') + text(note->name), markBoxText(place, *note));
    return true;
}

// The text the chart gives a mark outside the palaces, and where it stands.
std::string ChartPage::markText(const QWidget* mark, interpret::MarkKind kind, QString* place) const {
    const chart::Chart& c = boardChart();
    switch (kind) {
        case interpret::MarkKind::FuFanYinBanner: return c.header.fuFanYinLine1 + c.header.fuFanYinLine2;
        case interpret::MarkKind::SpecialHour: return c.header.specialHourPattern;
        case interpret::MarkKind::HiddenStem:
            *place = QStringLiteral("中五宫");
            return c.centre.hiddenStem;
        default: break;
    }
    for (std::size_t b = 0; b < ring_.size(); ++b) {
        const RingWidgets& w = ring_[b];
        if (mark != w.generalBox && mark != w.monthGeneralBox && mark != w.buildingStarBox) continue;
        *place = fromUtf8(ganzhi::BranchNames[b]) + QStringLiteral("位");
        if (mark == w.generalBox) return c.ring[b].heavenlyGeneral;
        if (mark == w.monthGeneralBox) return c.ring[b].monthGeneral;
        return c.ring[b].buildingStar;
    }
    return {};
}

// The box is written only when what it is about changes, so a scrolled note
// stays where the reader left it.
void ChartPage::writeNote(const QString& key, const QString& note) {
    if (key == noteKey_) return;
    noteKey_ = key;
    infoBox_->setPlainText(note);
}

PalaceView* ChartPage::palaceView(const QString& trigram) const {
    for (PalaceView* view : palaces_) {
        if (view->trigram() == trigram) return view;
    }
    return nullptr;
}

const chart::PalaceCell* ChartPage::shownCell(const QString& trigram) const {
    const PalaceView* view = palaceView(trigram);
    return view ? &view->cell() : nullptr;
}

}  // namespace qmpan
