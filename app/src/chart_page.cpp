#include "qmpan/chart_page.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <string_view>

#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "qmpan/emblem.h"
#include "qmpan/horse_badge.h"
#include "qmpan/mark_box.h"
#include "qmpan/palace_frame.h"

namespace qmpan {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The star label of the palace that also carries 天禽 (centre stem + 禽芮) has
// no entry in the star colour table; it is drawn in the colour the table
// gives its seventh, unkeyed entry, the warm orange of the earth stars.
const QColor LodgedStarColour(223, 119, 70);

const QColor InkColour(44, 44, 52);
const QColor PaperColour(246, 240, 226);

// The hidden-stem frame of each palace, by RingIndex − 1 (坎 艮 震 巽 离 坤 兑 乾).
constexpr std::array<std::string_view, 8> HiddenStemFrameNames = {
    "暗干天干6", "暗干天干2", "暗干天干1", "暗干天干", "暗干天干3", "暗干天干4", "暗干天干5", "暗干天干7"};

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

bool hasPunishmentBox(std::string_view trigram) {
    return trigram == "艮" || trigram == "震" || trigram == "巽" || trigram == "离" || trigram == "坤";
}
bool hasHorseBadge(std::string_view trigram) {
    return trigram == "艮" || trigram == "坤" || trigram == "巽" || trigram == "乾";
}

// A font `factor` times the size of `base`, in whatever unit `base` is set in,
// so the desktop's font choice and scaling carry through.
QFont scaledFont(const QFont& base, qreal factor, bool bold = false) {
    QFont font(base);
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() * factor);
    } else if (base.pixelSize() > 0) {
        font.setPixelSize(qMax(1, qRound(base.pixelSize() * factor)));
    }
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void applyTableColour(QLabel* label, const std::optional<chart::Rgb>& rgb) {
    if (rgb) setTextColour(label, QColor(rgb->red, rgb->green, rgb->blue));
}

// The board's texts grow with the board; each remembers its size relative to
// the page's font.
constexpr char FontFactorProperty[] = "qmpanFontFactor";

QLabel* makeLabel(QWidget* parent, const QString& name, qreal sizeFactor,
                  Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(scaledFont(parent->font(), sizeFactor));
    label->setProperty(FontFactorProperty, sizeFactor);
    label->setAlignment(alignment);
    setTextColour(label, InkColour);
    return label;
}

// Small square box with one character, used for the void and punishment marks.
QLabel* makeMarkBox(QWidget* parent, const QString& name, const QString& text, const QColor& colour) {
    auto* box = new MarkBox(text, colour, parent);
    box->setObjectName(name);
    box->setFont(scaledFont(parent->font(), 0.8));
    box->setProperty(FontFactorProperty, 0.8);
    return box;
}

// Marks are laid out in fixed cells; keeping their room while hidden stops the
// palace contents from shifting from chart to chart.
void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QString verticalText(const QString& text) {
    QStringList characters;
    for (const QChar c : text) characters << QString(c);
    return characters.join(QLatin1Char('\n'));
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

ChartPage::ChartPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(buildBoard(), 1);
    layout->addWidget(buildSidePanel(), 0);
    showDesignTexts();
    resetMarkers();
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
        const QVariant factor = widget->property(FontFactorProperty);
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
    palette.setColor(QPalette::Window, PaperColour);
    board->setPalette(palette);

    auto* grid = new QGridLayout(board);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    for (int r = 1; r <= 8; ++r) {
        const auto [row, column] = PalaceCells[static_cast<std::size_t>(r - 1)];
        grid->addWidget(buildPalace(r), row, column);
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

QWidget* ChartPage::buildPalace(int ringIndex) {
    const std::string_view trigramText = ganzhi::PalaceTrigrams[static_cast<std::size_t>(ringIndex - 1)];
    const QString x = fromUtf8(trigramText);
    PalaceWidgets& w = palaces_[static_cast<std::size_t>(ringIndex - 1)];

    w.frame = new PalaceFrame(this);
    w.frame->setObjectName(x + QStringLiteral("宫_外形框"));
    w.frame->setToolTip(x + QStringLiteral("宫：双击查看详解"));
    QWidget* f = w.frame;

    w.spirit = makeLabel(f, QStringLiteral("八神_") + x, 1.1);
    w.star = makeLabel(f, QStringLiteral("九星_") + x, 1.1);
    w.gate = makeLabel(f, QStringLiteral("八门_") + x, 1.1);
    w.heavenStem = makeLabel(f, QStringLiteral("天盘天干_") + x, 1.3);
    w.earthStem = makeLabel(f, QStringLiteral("地盘天干_") + x, 1.3);
    w.earthSpirit = makeLabel(f, QStringLiteral("地盘隐干_") + x, 0.85);
    w.gateSpirit = makeLabel(f, QStringLiteral("地盘隐干_") + x + QStringLiteral("1"), 0.85);
    w.heavenGrowth = makeLabel(f, QStringLiteral("天干生旺死绝_") + x, 0.85);
    w.earthGrowth = makeLabel(f, QStringLiteral("地盘生旺死绝_") + x, 0.85);
    w.seasonal = makeLabel(f, QStringLiteral("余气_") + x, 0.85);
    w.pattern = makeLabel(f, QStringLiteral("遁甲格_") + x, 0.85);
    w.voidMark = makeMarkBox(f, QStringLiteral("空亡_") + x, QStringLiteral("空"), QColor(90, 90, 96));
    w.voidMark->setToolTip(QStringLiteral("旬空"));

    setTextColour(w.earthSpirit, QColor(110, 96, 80));
    setTextColour(w.gateSpirit, QColor(110, 96, 80));
    setTextColour(w.heavenGrowth, QColor(96, 110, 124));
    setTextColour(w.earthGrowth, QColor(96, 110, 124));
    setTextColour(w.seasonal, QColor(140, 90, 40));
    setTextColour(w.pattern, QColor(176, 40, 30));
    w.pattern->setFont(scaledFont(f->font(), 0.85, true));

    auto* hiddenFrame = new QFrame(f);
    hiddenFrame->setObjectName(fromUtf8(HiddenStemFrameNames[static_cast<std::size_t>(ringIndex - 1)]));
    hiddenFrame->setFrameShape(QFrame::Box);
    hiddenFrame->setToolTip(QStringLiteral("阴干"));
    auto* hiddenLayout = new QHBoxLayout(hiddenFrame);
    hiddenLayout->setContentsMargins(2, 0, 2, 0);
    w.hiddenStem = makeLabel(hiddenFrame, QStringLiteral("阴干_") + x, 0.95);
    setTextColour(w.hiddenStem, QColor(100, 100, 110));
    hiddenLayout->addWidget(w.hiddenStem);

    auto* grid = new QGridLayout(f);
    grid->setContentsMargins(5, 4, 5, 3);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->addWidget(w.gateSpirit, 0, 0);
    grid->addWidget(w.spirit, 0, 1);
    grid->addWidget(w.earthSpirit, 0, 2);
    grid->addWidget(w.heavenGrowth, 1, 0);
    grid->addWidget(w.star, 1, 1);
    grid->addWidget(w.heavenStem, 1, 2);
    grid->addWidget(w.earthGrowth, 2, 0);
    grid->addWidget(w.gate, 2, 1);
    grid->addWidget(w.earthStem, 2, 2);
    grid->addWidget(w.seasonal, 3, 0);
    grid->addWidget(w.pattern, 3, 1);
    grid->addWidget(hiddenFrame, 3, 2, Qt::AlignCenter);

    // The bottom row holds the marks: void on the left, horse and punishment
    // on the right.
    auto* marks = new QHBoxLayout();
    marks->setContentsMargins(0, 0, 0, 0);
    marks->setSpacing(3);
    marks->addWidget(w.voidMark);
    marks->addStretch(1);
    if (hasHorseBadge(trigramText)) {
        w.horse = new HorseBadge(f);
        w.horse->setObjectName(QStringLiteral("马星") + x);
        w.horse->setProperty(FontFactorProperty, 1.0);
        keepRoomWhenHidden(w.horse);
        marks->addWidget(w.horse);
    }
    if (hasPunishmentBox(trigramText)) {
        w.punishment = makeMarkBox(f, QStringLiteral("六仪击刑_") + x, QStringLiteral("刑"), QColor(150, 40, 34));
        w.punishment->setToolTip(QStringLiteral("六仪击刑"));
        keepRoomWhenHidden(w.punishment);
        marks->addWidget(w.punishment);
    }
    grid->addLayout(marks, 4, 0, 1, 3);
    for (QWidget* mark : {static_cast<QWidget*>(w.voidMark), static_cast<QWidget*>(w.earthSpirit),
                          static_cast<QWidget*>(w.gateSpirit), static_cast<QWidget*>(w.seasonal),
                          static_cast<QWidget*>(w.pattern)}) {
        keepRoomWhenHidden(mark);
    }
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < 4; ++row) grid->setRowStretch(row, 1);
    grid->setRowStretch(4, 0);

    watchPalace(f, ringIndex);
    return f;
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
    auto* hiddenLayout = new QHBoxLayout(hiddenFrame);
    hiddenLayout->setContentsMargins(2, 0, 2, 0);
    centreHiddenStem_ = makeLabel(hiddenFrame, QStringLiteral("阴干_中五"), 0.95);
    setTextColour(centreHiddenStem_, QColor(100, 100, 110));
    hiddenLayout->addWidget(centreHiddenStem_);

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
    return slot;
}

QWidget* ChartPage::buildSidePanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    const auto headerLabel = [&](const char* name, qreal factor = 1.0) {
        QLabel* label = makeLabel(panel, QString::fromUtf8(name), factor, Qt::AlignLeft | Qt::AlignVCenter);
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
    column->addLayout(pairs);
    column->addWidget(voidLine_);
    column->addWidget(specialTitle_);

    // The two ring switches.
    auto* switches = new QHBoxLayout();
    switches->setSpacing(2);
    const auto makeSwitch = [&](const char* caption, const char* name) {
        auto* text = new QLabel(QString::fromUtf8(caption), panel);
        QLabel* toggle = makeLabel(panel, QString::fromUtf8(name), 1.0, Qt::AlignLeft | Qt::AlignVCenter);
        toggle->setText(QStringLiteral("隐藏"));
        toggle->setCursor(Qt::PointingHandCursor);
        setTextColour(toggle, QColor(30, 80, 170));
        QFont font = toggle->font();
        font.setUnderline(true);
        toggle->setFont(font);
        toggle->installEventFilter(this);
        switches->addWidget(text);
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

    column->addWidget(new QLabel(QStringLiteral("格局信息："), panel));
    infoBox_ = new QPlainTextEdit(panel);
    infoBox_->setObjectName(QStringLiteral("返回_信息编辑框"));
    infoBox_->setReadOnly(true);
    infoBox_->setFocusPolicy(Qt::ClickFocus);
    infoBox_->setMinimumHeight(infoBox_->fontMetrics().lineSpacing() * 4);
    // The box takes the width the header lines need, not a width of its own.
    infoBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    column->addWidget(infoBox_, 1);

    auto* buttons = new QGridLayout();
    buttons->setSpacing(4);
    const auto makeButton = [&](const char* name, const char* caption, int row, int col, auto signal) {
        auto* button = new QPushButton(QString::fromUtf8(caption), panel);
        button->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(button, row, col);
        connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    makeButton("前翻", "前一局", 0, 0, &ChartPage::previousRequested)->setToolTip(QStringLiteral("前一局（←）"));
    makeButton("后翻", "后一局", 0, 1, &ChartPage::nextRequested)->setToolTip(QStringLiteral("后一局（→）"));
    makeButton("按钮14", "返回起局", 1, 0, &ChartPage::backRequested);
    makeButton("按钮12", "截图保存", 1, 1, &ChartPage::savePictureRequested);
    makeButton("按钮2", "复制图片", 2, 0, &ChartPage::copyPictureRequested);
    makeButton("按钮6", "交流论坛", 2, 1, &ChartPage::forumRequested);
    column->addLayout(buttons);
    return panel;
}

void ChartPage::watchPalace(QWidget* widget, int ringIndex) {
    widget->setProperty("qmpanRingIndex", ringIndex);
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setProperty("qmpanRingIndex", ringIndex);
        child->installEventFilter(this);
    }
}

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == generalSwitch_ || watched == buildingSwitch_) {
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == generalSwitch_) {
                toggleGeneralRings();
            } else {
                toggleBuildingStarRing();
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    const QVariant ring = watched->property("qmpanRingIndex");
    if (ring.isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonDblClick)) {
        const int r = ring.toInt();
        if (r >= 1 && r <= 8) {
            const QString trigram = fromUtf8(ganzhi::PalaceTrigrams[static_cast<std::size_t>(r - 1)]);
            if (event->type() == QEvent::Enter) {
                emit palaceEntered(trigram);
            } else {
                emit palaceDoubleClicked(trigram);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChartPage::toggleGeneralRings() {
    const bool hide = generalSwitch_->text() == QStringLiteral("隐藏");
    generalSwitch_->setText(hide ? QStringLiteral("显示") : QStringLiteral("隐藏"));
    for (RingWidgets& w : ring_) {
        w.monthGeneralBox->setVisible(!hide);
        w.generalBox->setVisible(!hide);
    }
}

void ChartPage::toggleBuildingStarRing() {
    const bool hide = buildingSwitch_->text() == QStringLiteral("隐藏");
    buildingSwitch_->setText(hide ? QStringLiteral("显示") : QStringLiteral("隐藏"));
    for (RingWidgets& w : ring_) w.buildingStarBox->setVisible(!hide);
}

void ChartPage::resetMarkers() {
    for (PalaceWidgets& w : palaces_) {
        if (w.punishment) w.punishment->hide();
        w.voidMark->hide();
        w.pattern->hide();
        w.earthSpirit->hide();
        w.gateSpirit->hide();
        w.seasonal->hide();
    }
    specialTitle_->hide();
}

void ChartPage::showDesignTexts() {
    // What the page shows before the first chart: every star, gate and stem
    // in its home palace, as a still picture of the board.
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
    for (std::size_t i = 0; i < 8; ++i) {
        PalaceWidgets& w = palaces_[i];
        const DesignPalace& d = Design[i];
        w.spirit->setText(QString::fromUtf8(d.spirit));
        w.star->setText(QString::fromUtf8(d.star));
        w.gate->setText(QString::fromUtf8(d.gate));
        w.heavenStem->setText(QString::fromUtf8(d.stem));
        w.earthStem->setText(QString::fromUtf8(d.stem));
        w.hiddenStem->setText(QString::fromUtf8(d.stem));
        w.heavenGrowth->setText(QString::fromUtf8(d.growth));
        w.earthGrowth->setText(QString::fromUtf8(d.growth));
        w.earthSpirit->setText(QStringLiteral("符"));
        w.gateSpirit->setText(QStringLiteral("值符"));
        w.seasonal->setText(QStringLiteral("旺"));
        w.pattern->setText(QStringLiteral("遁格"));
        if (w.horse) w.horse->hide();
    }
    centreEarthStem_->setText(QStringLiteral("壬"));
    centreLodgedStem_->setText(QStringLiteral("己"));
    centreHiddenStem_->setText(QStringLiteral("壬"));
    for (QLabel* pillar : centrePillars_) pillar->setText(verticalText(QStringLiteral("干支")));
    centreTitle_->setText(QStringLiteral("天 乙 遁 甲"));

    for (std::size_t b = 0; b < 12; ++b) {
        ring_[b].general->setText(fromUtf8(ganzhi::GeneralShortNames[b]));
        ring_[b].monthGeneral->setText(fromUtf8(ganzhi::BranchNames[b]));
        static constexpr std::array<std::string_view, 12> BuildingStars = {"建", "除", "满", "平", "定", "执",
                                                                           "破", "危", "成", "收", "开", "闭"};
        ring_[b].buildingStar->setText(fromUtf8(BuildingStars[b]));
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
    bannerUpper_->setText(QStringLiteral("运筹"));
    bannerLower_->setText(QStringLiteral("帷幄"));
}

void ChartPage::showChart(const chart::Chart& chart) {
    shown_ = chart;
    const chart::ChartHeader& h = chart.header;
    civilDate_->setText(fromUtf8(h.civilDateLine));
    lunarDate_->setText(fromUtf8(h.lunarDateLine));
    pillars_->setText(fromUtf8(h.pillarsLine));
    termName_->setText(fromUtf8(h.solarTermName));
    juLine_->setText(fromUtf8(h.juLine));
    xunLine_->setText(fromUtf8(h.xunLine));
    monthGeneral_->setText(fromUtf8(h.monthGeneralLine));
    noble_->setText(fromUtf8(h.nobleLine));
    dutyStar_->setText(fromUtf8(h.dutyStarLine));
    dutyGate_->setText(fromUtf8(h.dutyGateLine));
    voidLine_->setText(fromUtf8(h.voidLine));
    specialTitle_->setText(fromUtf8(h.specialHourPattern));
    specialTitle_->setVisible(!h.specialHourPattern.empty());
    bannerUpper_->setText(fromUtf8(h.fuFanYinLine1));
    bannerLower_->setText(fromUtf8(h.fuFanYinLine2));

    for (int r = 1; r <= 8; ++r) {
        const chart::PalaceCell& cell = chart.palace(r);
        PalaceWidgets& w = palaces_[static_cast<std::size_t>(r - 1)];
        w.frame->setBorderColour(QColor(cell.frameColour.red, cell.frameColour.green, cell.frameColour.blue));

        w.spirit->setText(fromUtf8(cell.spirit));
        applyTableColour(w.spirit, chart::colourOf(cell.spirit, chart.colours.spirits));
        QFont spiritFont = w.spirit->font();
        spiritFont.setBold(cell.spirit == "值符");
        w.spirit->setFont(spiritFont);

        w.star->setText(fromUtf8(cell.star));
        const std::optional<chart::Rgb> starColour = chart::colourOf(cell.star, chart.colours.stars);
        if (starColour) {
            applyTableColour(w.star, starColour);
        } else if (std::string_view(cell.star).ends_with("禽芮")) {
            setTextColour(w.star, LodgedStarColour);
        }

        w.gate->setText(fromUtf8(cell.gate));
        applyTableColour(w.gate, chart::colourOf(cell.gate, chart.colours.gates));
        w.heavenStem->setText(fromUtf8(cell.heavenStem));
        applyTableColour(w.heavenStem, chart::colourOf(cell.heavenStem, chart.colours.stems));
        w.earthStem->setText(fromUtf8(cell.earthStem));
        applyTableColour(w.earthStem, chart::colourOf(cell.earthStem, chart.colours.stems));
        w.hiddenStem->setText(fromUtf8(cell.hiddenStem));

        w.earthSpirit->setText(fromUtf8(cell.earthSpirit));
        w.earthSpirit->setVisible(!cell.earthSpirit.empty());
        w.gateSpirit->setText(fromUtf8(cell.gateSpirit));
        w.gateSpirit->setVisible(!cell.gateSpirit.empty());
        w.heavenGrowth->setText(fromUtf8(cell.heavenGrowthStage));
        w.earthGrowth->setText(fromUtf8(cell.earthGrowthStage));
        w.seasonal->setText(fromUtf8(cell.seasonalState));
        w.seasonal->setVisible(!cell.seasonalState.empty());
        w.pattern->setText(fromUtf8(cell.dunjiaPattern));
        w.pattern->setVisible(!cell.dunjiaPattern.empty());
        w.voidMark->setVisible(cell.isVoid);
        if (w.punishment) w.punishment->setVisible(cell.hasPunishment);
        if (w.horse) w.horse->setVisible(cell.hasHorse);
    }

    centreEarthStem_->setText(fromUtf8(chart.centre.earthStem));
    centreLodgedStem_->setText(fromUtf8(chart.centre.lodgedStem));
    centreHiddenStem_->setText(fromUtf8(chart.centre.hiddenStem));
    const std::array<int, 4> pillarIndices = {h.pillars.year, h.pillars.month, h.pillars.day, h.pillars.hour};
    for (std::size_t i = 0; i < 4; ++i) {
        centrePillars_[i]->setText(verticalText(fromUtf8(ganzhi::ganZhiName(pillarIndices[i]))));
    }
    centreTitle_->setText(fromUtf8(h.centreTitle));

    for (std::size_t b = 0; b < 12; ++b) {
        const chart::RingCell& cell = chart.ring[b];
        ring_[b].general->setText(fromUtf8(cell.heavenlyGeneral));
        ring_[b].monthGeneral->setText(fromUtf8(cell.monthGeneral));
        ring_[b].buildingStar->setText(fromUtf8(cell.buildingStar));
    }
}

ShownPalace ChartPage::shownPalace(const QString& trigram) const {
    for (std::size_t i = 0; i < 8; ++i) {
        if (fromUtf8(ganzhi::PalaceTrigrams[i]) != trigram) continue;
        const PalaceWidgets& w = palaces_[i];
        return {trigram,           w.spirit->text(),     w.star->text(),      w.gate->text(),
                w.heavenStem->text(), w.earthStem->text(), w.hiddenStem->text()};
    }
    return {};
}

QString ChartPage::palaceUnderMouse() const {
    for (std::size_t i = 0; i < 8; ++i) {
        if (palaces_[i].frame->underMouse()) return fromUtf8(ganzhi::PalaceTrigrams[i]);
    }
    return {};
}

}  // namespace qmpan
