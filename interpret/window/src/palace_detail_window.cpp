#include "qmdetail/palace_detail_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "interpret/mark_notes.h"
#include "interpret/notes.h"

namespace qmdetail {
namespace {

// Design captions of the pages and the names of their note labels.
struct PageDesign {
    const char* caption;
    const char* labelName;
};
constexpr std::array<PageDesign, 10> Pages = {{{"格局", "格局信息"},
                                               {"阴干格局", "阴干格局信息"},
                                               {"八神", "八神信息"},
                                               {"九星", "九星信息"},
                                               {"八门", "八门信息"},
                                               {"宫位", "宫位信息"},
                                               {"天干阴干", "天干阴干信息"},
                                               {"天干", "天干信息"},
                                               {"地干", "地盘干信息"},
                                               {"格局", "宫中标记信息"}}};
constexpr std::size_t MarksPage = 9;

// The 格局 page of a palace of the still picture.
const char* const NoChartMarks = "尚未起局。起局以后，这一页列出本宫盘面上的每个标记及其说明，"
                                 "最后是门迫与入墓两项在本宫是否成立。";

}  // namespace

std::array<DetailPage, 9> detailPagesFor(const chart::PalaceCell& palace) {
    const std::string pattern = palace.heavenStem + "加" + palace.earthStem;
    const std::string hiddenPattern = palace.hiddenStem + "加" + palace.earthStem;
    const std::string palaceName = palace.trigram + "宫";
    const auto page = [](const std::string& caption, std::string_view note) {
        return DetailPage{QString::fromStdString(caption), QString::fromUtf8(note)};
    };
    return {{
        page(pattern, interpret::stemCombinationText(pattern)),
        page(hiddenPattern, interpret::stemCombinationText(hiddenPattern)),
        page(palace.spirit, interpret::spiritText(palace.spirit)),
        page(palace.star, interpret::starNotesForLabel(palace.star)),
        page(palace.gate, interpret::gateText(palace.gate)),
        page(palaceName, interpret::palaceText(palaceName)),
        page(palace.hiddenStem, interpret::stemText(palace.hiddenStem)),
        page(palace.heavenStem, interpret::stemText(palace.heavenStem)),
        page(palace.earthStem, interpret::stemText(palace.earthStem)),
    }};
}

DetailPage marksPageFor(const chart::Chart& chart, int ringIndex) {
    QStringList entries;
    for (const interpret::MarkNote& mark : interpret::palaceMarkNotes(chart, ringIndex)) {
        entries << QStringLiteral("【") + QString::fromStdString(mark.name) + QStringLiteral("】\n") +
                       QString::fromStdString(mark.note);
    }
    for (const interpret::PalaceReading& reading : interpret::palaceReadings(chart, ringIndex)) {
        const QString holds = reading.holds ? QStringLiteral("成立") : QStringLiteral("不成立");
        entries << QStringLiteral("【") + QString::fromStdString(reading.name) + QStringLiteral("：") + holds +
                       QStringLiteral("】\n") + QString::fromStdString(reading.note);
    }
    return {QString::fromUtf8(Pages[MarksPage].caption), entries.join(QStringLiteral("\n\n"))};
}

PalaceDetailWindow::PalaceDetailWindow(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setObjectName(QStringLiteral("宫位详解窗口"));
    setWindowTitle(QStringLiteral("宫位详解"));
    resize(535, 471);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("标签2"));
    caption_->setWordWrap(true);
    QFont captionFont = caption_->font();
    captionFont.setBold(true);
    caption_->setFont(captionFont);

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName(QStringLiteral("关闭按钮"));
    closeButton_->setToolTip(QStringLiteral("关闭（Esc）"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("选择夹1"));
    tabs_->setUsesScrollButtons(true);
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        auto* note = new QLabel();
        note->setObjectName(QString::fromUtf8(Pages[i].labelName));
        note->setWordWrap(true);
        note->setTextFormat(Qt::PlainText);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        note->setContentsMargins(8, 8, 8, 8);
        notes_[i] = note;
        // Long notes scroll rather than being cut off.
        auto* scroll = new QScrollArea();
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(note);
        tabs_->addTab(scroll, QString::fromUtf8(Pages[i].caption));
    }

    auto* top = new QHBoxLayout();
    top->addWidget(caption_, 1);
    top->addWidget(closeButton_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
}

void PalaceDetailWindow::showPalace(const chart::Chart& chart, int ringIndex, const QString& chartName) {
    showPages(chart.palace(ringIndex), chartName, marksPageFor(chart, ringIndex));
}

void PalaceDetailWindow::showPalace(const chart::PalaceCell& palace) {
    showPages(palace, {}, {QString::fromUtf8(Pages[MarksPage].caption), QString::fromUtf8(NoChartMarks)});
}

void PalaceDetailWindow::showPages(const chart::PalaceCell& palace, const QString& chartName,
                                   const DetailPage& marks) {
    const bool samePalace = !palace_.trigram.empty() && palace.trigram == palace_.trigram;
    palace_ = palace;
    const QString palaceName = trigram() + QStringLiteral("宫");
    QString caption = QStringLiteral("   ") + palaceName + QStringLiteral("的具体信息");
    if (!chartName.isEmpty()) caption += QStringLiteral("（") + chartName + QStringLiteral("）");
    caption_->setText(caption + QStringLiteral("："));
    setWindowTitle(chartName.isEmpty() ? QStringLiteral("宫位详解 - ") + palaceName
                                       : QStringLiteral("宫位详解 - ") + palaceName + QStringLiteral(" - ") + chartName);
    const std::array<DetailPage, 9> pages = detailPagesFor(palace);
    for (std::size_t i = 0; i < pages.size(); ++i) tabs_->setTabText(static_cast<int>(i), pages[i].caption);
    for (std::size_t i = 0; i < pages.size(); ++i) notes_[i]->setText(pages[i].note);
    tabs_->setTabText(static_cast<int>(MarksPage), marks.caption);
    notes_[MarksPage]->setText(marks.note);
    if (!samePalace) tabs_->setCurrentIndex(0);
}

}  // namespace qmdetail
