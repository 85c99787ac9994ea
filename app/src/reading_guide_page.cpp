#include "qmpan/reading_guide_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include "board_style.h"
#include "chart/chart.h"
#include "interpret/program_texts.h"
#include "qmpan/palace_view.h"

namespace qmpan {
namespace {

using board::fromUtf8;

// The sample: 坤 of 2024-03-18 04:00 (拆补) shows every position at once:
// 壬 carried with 天禽, a pattern, the void, the horse and the punishment box.
constexpr calendar::CivilMoment SampleMoment{2024, 3, 18, 4, 0};
constexpr int SampleRingIndex = 6;  // 坤

// The positions in the order they are numbered: the name the legend line
// starts with, and the object name of the palace's widget (trigram added).
struct Position {
    std::string_view name;
    std::string_view object;
};
constexpr std::array<Position, 15> Positions = {{
    {"天盘干", "天盘天干_"},
    {"地盘干", "地盘天干_"},
    {"暗干", "阴干_"},
    {"八神", "八神_"},
    {"值使八神", "地盘隐干_%1"},
    {"地盘八神", "地盘隐干_"},
    {"九星", "九星_"},
    {"八门", "八门_"},
    {"天盘干长生", "天干生旺死绝_"},
    {"地盘干长生", "地盘生旺死绝_"},
    {"旺相休囚", "余气_"},
    {"遁甲格", "遁甲格_"},
    {"空亡", "空亡_"},
    {"驿马", "马星"},
    {"六仪击刑", "六仪击刑_"},
}};

QString widgetName(const Position& p, const QString& trigram) {
    const QString name = fromUtf8(p.object);
    // "%1" marks the second spirit row, whose name ends with a 1.
    return name.contains(QStringLiteral("%1")) ? name.arg(trigram) + QStringLiteral("1") : name + trigram;
}

// The legend line of a position: the line of the map text that starts with
// its name and a colon.
QString legendLine(std::string_view name) {
    const QString prefix = fromUtf8(name) + QStringLiteral("：");
    const QStringList lines = fromUtf8(interpret::readingPalaceMapText()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(prefix)) return line;
    }
    return {};
}

// Numbers drawn over the palace, each at the top left of its position.
class CalloutLayer : public QWidget {
public:
    CalloutLayer(QWidget* parent, const std::vector<ReadingGuidePage::Callout>* callouts)
        : QWidget(parent), callouts_(callouts) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        constexpr int Size = 15;
        for (std::size_t i = 0; i < callouts_->size(); ++i) {
            const QWidget* target = (*callouts_)[i].target;
            if (!target || !target->isVisible()) continue;
            // Just left of what the position shows: a label's text, or the
            // box or badge itself.
            int left = 0;
            if (const auto* label = qobject_cast<const QLabel*>(target)) {
                const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
                if (label->alignment() & Qt::AlignHCenter) left = std::max(0, (label->width() - textWidth) / 2);
            }
            // The marks of the bottom row stand side by side: their numbers
            // go above them.
            const QRect circle =
                (*callouts_)[i].above
                    ? QRect(target->mapTo(parentWidget(), QPoint(target->width() / 2, 0)) - QPoint(Size / 2, Size + 1),
                            QSize(Size, Size))
                    : QRect(target->mapTo(parentWidget(), QPoint(left, target->height() / 2)) - QPoint(Size + 1, Size / 2),
                            QSize(Size, Size));
            painter.setPen(QPen(QColor(255, 255, 255), 1));
            painter.setBrush(QColor(30, 90, 160, 225));
            painter.drawEllipse(circle);
            painter.setPen(Qt::white);
            painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        }
    }

private:
    const std::vector<ReadingGuidePage::Callout>* callouts_;
};

// The palace with the numbers laid over it, with room around it for the
// numbers at its edges.
class PalaceMap : public QWidget {
public:
    PalaceMap(PalaceView* palace, const std::vector<ReadingGuidePage::Callout>* callouts, QWidget* parent)
        : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 6, 6, 6);
        layout->addWidget(palace);
        layer_ = new CalloutLayer(this, callouts);
        layer_->raise();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        layer_->setGeometry(rect());
        layer_->raise();
    }

private:
    CalloutLayer* layer_;
};

}  // namespace

ReadingGuidePage::ReadingGuidePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("读盘页"));

    palace_ = new PalaceView(SampleRingIndex);
    const chart::Chart sample = chart::computeChart({SampleMoment, chart::ChartMethod::ChaiBu});
    palace_->showCell(sample.palace(SampleRingIndex), sample.colours);
    palace_->setToolTip({});
    palace_->setFixedSize(330, 250);
    const QString trigram = palace_->trigram();
    for (const Position& p : Positions) {
        auto* target = palace_->findChild<QWidget*>(widgetName(p, trigram));
        // The hidden stem's number goes on its box.
        if (target && p.name == "暗干") target = target->parentWidget();
        const bool bottomRow = p.name == "空亡" || p.name == "驿马" || p.name == "六仪击刑";
        callouts_.push_back({target, legendLine(p.name), bottomRow});
    }
    // The board's own palaces keep their names to themselves.
    palace_->setObjectName(QStringLiteral("读盘图_") + palace_->objectName());
    for (QObject* child : palace_->findChildren<QObject*>()) {
        if (!child->objectName().isEmpty()) child->setObjectName(QStringLiteral("读盘图_") + child->objectName());
    }

    auto* map = new PalaceMap(palace_, &callouts_, this);
    map->setObjectName(QStringLiteral("读盘图"));

    auto* caption = new QLabel(fromUtf8(interpret::readingPalaceMapCaption()), this);
    caption->setObjectName(QStringLiteral("读盘图说明"));
    caption->setWordWrap(true);

    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("读盘图例"));
    auto* legendLayout = new QGridLayout(legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    legendLayout->setHorizontalSpacing(6);
    legendLayout->setVerticalSpacing(2);
    for (std::size_t i = 0; i < callouts_.size(); ++i) {
        auto* number = new QLabel(QString::number(i + 1), legend);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont bold = number->font();
        bold.setBold(true);
        number->setFont(bold);
        auto* line = new QLabel(callouts_[i].text, legend);
        line->setWordWrap(true);
        const int row = static_cast<int>(i);
        legendLayout->addWidget(number, row, 0);
        legendLayout->addWidget(line, row, 1);
    }
    legendLayout->setColumnStretch(1, 1);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    sideLayout->addWidget(caption);
    sideLayout->addWidget(legend);
    sideLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("读盘图例区"));
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(map, 0, Qt::AlignTop);
    topLayout->addWidget(scroll, 1);
    top->setFixedHeight(map->sizeHint().height());

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("读盘说明"));
    text_->setReadOnly(true);
    text_->setPlainText(fromUtf8(interpret::readingGuideText()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(text_, 1);
}

}  // namespace qmpan
