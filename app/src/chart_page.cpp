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
#include "qmpan/object_names.h"
#include "qmpan/palace_view.h"
#include "qmpan/term_tooltip.h"
#include "qtext/qt_text.h"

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
    board->setObjectName(qt(names::Board));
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
    centre->setObjectName(qt(names::CentreFrame));
    centre->setFrameShape(QFrame::Box);
    centre->setAutoFillBackground(true);
    QPalette palette = centre->palette();
    palette.setColor(QPalette::Window, QColor(250, 244, 230));
    palette.setColor(QPalette::WindowText, QColor(150, 140, 120));
    centre->setPalette(palette);

    centreTitle_ = makeLabel(centre, qt(names::CentreTitle), 1.0);
    centreTitle_->setFont(scaledFont(centre->font(), 1.0, true));
    setTextColour(centreTitle_, QColor(140, 36, 30));
    centreEarthStem_ = makeLabel(centre, qt(names::CentreEarthStem), 1.3);
    centreLodgedStem_ = makeLabel(centre, qt(names::CentreLodgedStem), 1.0);
    centreLodgedStem_->setToolTip(QStringLiteral("寄坤"));
    setTextColour(centreLodgedStem_, QColor(120, 120, 128));

    auto* hiddenFrame = new QFrame(centre);
    hiddenFrame->setObjectName(qt(names::CentreHiddenFrame));
    hiddenFrame->setFrameShape(QFrame::Box);
    hiddenFrame->setToolTip(QStringLiteral("暗干"));
    auto* hiddenLayout = new QHBoxLayout(hiddenFrame);
    hiddenLayout->setContentsMargins(2, 0, 2, 0);
    centreHiddenStem_ = makeLabel(hiddenFrame, qt(names::CentreHiddenStem), 0.95);
    setTextColour(centreHiddenStem_, QColor(100, 100, 110));
    hiddenLayout->addWidget(centreHiddenStem_);
    board::tagMark(hiddenFrame, interpret::MarkKind::HiddenStem);
    hiddenFrame->installEventFilter(this);

    auto* pillarRow = new QHBoxLayout();
    pillarRow->setSpacing(4);
    pillarRow->addStretch(1);
    for (std::size_t i = 0; i < 4; ++i) {
        centrePillars_[i] = makeLabel(centre, qt(names::CentrePillars[i]), 0.9);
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
    const std::string_view branch = ganzhi::BranchNames[static_cast<std::size_t>(branchIndex)];
    const QString y = qt(branch);
    RingWidgets& w = ring_[static_cast<std::size_t>(branchIndex)];

    auto* slot = new QWidget(this);
    slot->setObjectName(names::onRing(names::RingSlot, branch));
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
    makeBox(names::onRing(names::GeneralBox, branch), names::onRing(names::General, branch), QColor(248, 232, 214),
            QStringLiteral("天将"), w.generalBox, w.general);
    makeBox(names::onRing(names::MonthGeneralBox, branch), names::onRing(names::MonthGeneral, branch),
            QColor(226, 236, 244),
            QStringLiteral("月将"), w.monthGeneralBox, w.monthGeneral);
    makeBox(names::onRing(names::BuildingStarBox, branch), names::onRing(names::BuildingStar, branch),
            QColor(228, 240, 224),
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
    panel->setObjectName(qt(names::SidePanel));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    // Header lines take the width the panel gives them, never a width of
    // their own.
    const auto headerLabel = [&](names::Name name, qreal factor = 1.0) {
        QLabel* label = makeLabel(panel, qt(name), factor, Qt::AlignLeft | Qt::AlignVCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    civilDate_ = headerLabel(names::CivilDateLine);
    lunarDate_ = headerLabel(names::LunarDateLine);
    pillars_ = headerLabel(names::PillarsLine);
    termName_ = headerLabel(names::TermName);
    juLine_ = headerLabel(names::JuLine);
    xunLine_ = headerLabel(names::XunLine);
    monthGeneral_ = headerLabel(names::MonthGeneralLine);
    noble_ = headerLabel(names::NobleLine);
    dutyStar_ = headerLabel(names::DutyStarLine);
    dutyGate_ = headerLabel(names::DutyGateLine);
    voidLine_ = headerLabel(names::VoidLine);
    specialTitle_ = headerLabel(names::SpecialTitle, 1.05);
    specialTitle_->setFont(scaledFont(panel->font(), 1.05, true));
    setTextColour(specialTitle_, QColor(176, 40, 30));
    setTextColour(juLine_, QColor(140, 36, 30));
    keepRoomWhenHidden(specialTitle_);
    board::tagMark(specialTitle_, interpret::MarkKind::SpecialHour);
    specialTitle_->installEventFilter(this);

    // The fu-yin / fan-yin banner: two lines on a small seal.
    auto* seal = new PictureBox(paintSealPicture, panel);
    seal->setObjectName(qt(names::Seal));
    seal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* sealLayout = new QVBoxLayout(seal);
    sealLayout->setContentsMargins(6, 5, 6, 5);
    sealLayout->setSpacing(0);
    bannerUpper_ = makeLabel(seal, qt(names::BannerUpper), 1.05);
    bannerLower_ = makeLabel(seal, qt(names::BannerLower), 1.05);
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
    const auto makeSwitch = [&](const char* caption, names::Name name) {
        auto* label = new QLabel(qt(caption), panel);
        QLabel* toggle = makeLabel(panel, qt(name), 1.0, Qt::AlignLeft | Qt::AlignVCenter);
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
    generalSwitch_ = makeSwitch("穿壬：", names::GeneralRingSwitch);
    generalSwitch_->setToolTip(QStringLiteral("隐藏或显示外环的天将与月将"));
    buildingSwitch_ = makeSwitch("建星：", names::BuildingStarRingSwitch);
    buildingSwitch_->setToolTip(QStringLiteral("隐藏或显示外环的十二建星"));
    switches->addStretch(1);
    column->addLayout(switches);
    updateSwitchTexts();

    column->addWidget(new QLabel(QStringLiteral("格局信息："), panel));
    infoBox_ = new QPlainTextEdit(panel);
    infoBox_->setObjectName(qt(names::InfoBox));
    infoBox_->setReadOnly(true);
    infoBox_->setFocusPolicy(Qt::ClickFocus);
    infoBox_->setMinimumHeight(infoBox_->fontMetrics().lineSpacing() * 4);
    // The box takes the width the header lines need, not a width of its own.
    infoBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    column->addWidget(infoBox_, 1);

    const auto makeButton = [&](names::Name name, const char* caption, auto signal) {
        auto* button = new QPushButton(qt(caption), panel);
        button->setObjectName(qt(name));
        connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    const auto makeCommandButton = [&](ChartCommand command, names::Name name, const char* caption,
                                       const char* tip) {
        auto* button = new QPushButton(qt(caption), panel);
        button->setObjectName(qt(name));
        button->setToolTip(qt(tip));
        connect(button, &QPushButton::clicked, this, [this, command] { emit commandRequested(command); });
        commandButtons_[indexOf(command)] = {button, button->toolTip()};
        return button;
    };
    // 前一局 现在 后一局 in one row, the other commands in pairs below.
    auto* steps = new QHBoxLayout();
    steps->setSpacing(4);
    QPushButton* previous = makeCommandButton(ChartCommand::Previous, names::PreviousButton, "前一局", "前一局（←）");
    QPushButton* now = makeButton(names::ChartNowButton, "现在", &ChartPage::nowRequested);
    now->setToolTip(QStringLiteral("排出此刻的盘（F5）"));
    QPushButton* next = makeCommandButton(ChartCommand::Next, names::NextButton, "后一局", "后一局（→）");
    for (QPushButton* button : {previous, now, next}) {
        button->setMinimumWidth(0);
        steps->addWidget(button, 1);
    }
    column->addLayout(steps);

    auto* buttons = new QGridLayout();
    buttons->setSpacing(4);
    QPushButton* back = makeButton(names::BackButton, "返回起局", &ChartPage::backRequested);
    QPushButton* search = makeButton(names::ChartSearchButton, "择时", &ChartPage::searchRequested);
    search->setToolTip(QStringLiteral("按条件查找合适的时辰"));
    QPushButton* const commands[] = {
        back,
        makeCommandButton(ChartCommand::SavePicture, names::SavePictureButton, "截图保存", "截图保存（Ctrl+S）"),
        makeCommandButton(ChartCommand::CopyPicture, names::CopyPictureButton, "复制图片", "复制图片（Ctrl+C）"),
        makeCommandButton(ChartCommand::CopyText, names::CopyTextButton, "复制文字", "把盘面复制成文字（Ctrl+Shift+C）"),
        search,
        makeCommandButton(ChartCommand::SaveCase, names::SaveCaseButton, "保存为案例",
                          "把这个盘连同问题、断语和结果保存到案例库（Ctrl+D）"),
    };
    int i = 0;
    for (QPushButton* button : commands) {
        buttons->addWidget(button, i / 2, i % 2);
        ++i;
    }
    forumButton_ = makeButton(names::ForumButton, "交流论坛", &ChartPage::forumRequested);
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

    centreEarthStem_->setText(qt(design_.centre.earthStem));
    centreLodgedStem_->setText(qt(design_.centre.lodgedStem));
    centreHiddenStem_->setText(qt(design_.centre.hiddenStem));
    for (QLabel* pillar : centrePillars_) pillar->setText(verticalText(QStringLiteral("干支")));
    centreTitle_->setText(qt(design_.header.centreTitle));

    for (std::size_t b = 0; b < 12; ++b) {
        ring_[b].general->setText(qt(design_.ring[b].heavenlyGeneral));
        ring_[b].monthGeneral->setText(qt(design_.ring[b].monthGeneral));
        ring_[b].buildingStar->setText(qt(design_.ring[b].buildingStar));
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
    bannerUpper_->setText(qt(design_.header.fuFanYinLine1));
    bannerLower_->setText(qt(design_.header.fuFanYinLine2));
}

void ChartPage::showChart(const chart::Chart& chart) {
    shown_ = chart;
    const chart::ChartHeader& h = chart.header;
    civilDate_->setText(h.timeLine.empty() ? qt(h.civilDateLine)
                                           : qt(h.civilDateLine) + QStringLiteral(" · ") + qt(place::timeBasisText(h.rules.basis)));
    civilDate_->setToolTip(qt(h.timeLine));  // the place and clock read by, when not Beijing time
    lunarDate_->setText(qt(h.lunarDateLine));
    lunarDate_->setToolTip(lunarDateToolTip(chart));
    pillars_->setText(qt(h.pillarsLine));
    termName_->setText(qt(h.solarTermName));
    termName_->setToolTip(termToolTip(chart));
    juLine_->setText(qt(h.juLine));
    juLine_->setToolTip(juBasisToolTip(chart));
    xunLine_->setText(qt(h.xunLine));
    monthGeneral_->setText(qt(h.monthGeneralLine));
    noble_->setText(qt(h.nobleLine));
    dutyStar_->setText(qt(h.dutyStarLine));
    dutyGate_->setText(qt(h.dutyGateLine));
    voidLine_->setText(qt(h.voidLine));
    specialTitle_->setText(qt(h.specialHourPattern));
    specialTitle_->setVisible(!h.specialHourPattern.empty());
    bannerUpper_->setText(qt(h.fuFanYinLine1));
    bannerLower_->setText(qt(h.fuFanYinLine2));

    for (int r = 1; r <= 8; ++r) palaces_[static_cast<std::size_t>(r - 1)]->showCell(chart.palace(r), chart.colours);

    centreEarthStem_->setText(qt(chart.centre.earthStem));
    centreLodgedStem_->setText(qt(chart.centre.lodgedStem));
    centreHiddenStem_->setText(qt(chart.centre.hiddenStem));
    const std::array<int, 4> pillarIndices = {h.pillars.year, h.pillars.month, h.pillars.day, h.pillars.hour};
    for (std::size_t i = 0; i < 4; ++i) {
        centrePillars_[i]->setText(verticalText(qt(ganzhi::ganZhiName(pillarIndices[i]))));
    }
    centreTitle_->setText(qt(h.centreTitle));

    for (std::size_t b = 0; b < 12; ++b) {
        const chart::RingCell& cell = chart.ring[b];
        ring_[b].general->setText(qt(cell.heavenlyGeneral));
        ring_[b].monthGeneral->setText(qt(cell.monthGeneral));
        ring_[b].buildingStar->setText(qt(cell.buildingStar));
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
// or, elsewhere in the palace (and on the still picture), the note of its
// heaven stem over its earth stem.
void ChartPage::showNoteOf(const PalaceView* view) {
    const chart::PalaceCell& cell = view->cell();
    const QString palace = view->trigram() + QStringLiteral("宫");
    const std::optional<interpret::MarkKind> kind = view->hoveredMark();
    if (kind && shown_) {
        const chart::MarkSite site = chart::MarkSite::inPalace(ganzhi::Palace::ofRing(view->ringIndex()));
        if (const auto note = interpret::markNoteAt(shown_->typed, *kind, site)) {
            writeNote(palace + QLatin1Char(' ') + text(note->name), markBoxText(palace, *note));
            return;
        }
    }
    const std::string pair = cell.heavenStem + "加" + cell.earthStem;
    writeNote(view->trigram() + text(pair), QStringLiteral("【") + palace + QStringLiteral("】") +
                                                 fromUtf8(interpret::stemCombinationText(pair)));
}

// The note of a mark outside the palaces, read from the chart shown; false
// before the first chart, whose still picture has no marks to explain.
bool ChartPage::showMarkNote(const QWidget* mark) {
    const std::optional<interpret::MarkKind> kind = board::markKindOf(mark, mark->parentWidget());
    if (!kind || !shown_) return false;
    const chart::MarkSite site = markSite(mark, *kind);
    const std::optional<interpret::MarkNote> note = interpret::markNoteAt(shown_->typed, *kind, site);
    if (!note) return false;
    const QString place = markPlaceName(site);
    writeNote(place + QLatin1Char(' ') + text(note->name), markBoxText(place, *note));
    return true;
}

// Where a mark outside the palaces stands: its ring cell, the centre, or
// the whole chart, as the mark table places its kind.
chart::MarkSite ChartPage::markSite(const QWidget* mark, interpret::MarkKind kind) const {
    const chart::MarkRow& row = chart::markRow(kind);
    if (row.standsAt(chart::MarkPlace::Ring)) {
        for (std::size_t b = 0; b < ring_.size(); ++b) {
            const RingWidgets& w = ring_[b];
            if (mark == w.generalBox || mark == w.monthGeneralBox || mark == w.buildingStarBox) {
                return chart::MarkSite::ringCell(ganzhi::Branch::at(static_cast<int>(b)));
            }
        }
    }
    if (row.standsAt(chart::MarkPlace::Centre)) return chart::MarkSite::centre();
    return chart::MarkSite::wholeChart();
}

// The box is written only when what it is about changes, so a scrolled note
// stays where the reader left it.
void ChartPage::writeNote(const QString& key, const QString& note) {
    if (key == noteKey_) return;
    noteKey_ = key;
    infoBox_->setPlainText(note);
}

void ChartPage::setCommandState(ChartCommand command, bool enabled, const QString& refusal) {
    const CommandButton& c = commandButtons_[indexOf(command)];
    c.button->setEnabled(enabled);
    c.button->setToolTip(enabled ? c.toolTip : refusal);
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
