#include "qmdetail/palace_detail_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "interpret/notes.h"

namespace qmdetail {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Design captions of the pages and the names of their note labels.
struct PageDesign {
    const char* caption;
    const char* labelName;
};
constexpr std::array<PageDesign, 9> Pages = {{{"格局", "格局信息"},
                                              {"阴干格局", "阴干格局信息"},
                                              {"八神", "八神信息"},
                                              {"九星", "九星信息"},
                                              {"八门", "八门信息"},
                                              {"宫位", "宫位信息"},
                                              {"天干阴干", "天干阴干信息"},
                                              {"天干", "天干信息"},
                                              {"地干", "地盘干信息"}}};

}  // namespace

std::array<DetailPage, 9> detailPagesFor(const PalaceTexts& palace) {
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    const QString join = QStringLiteral("加");
    const QString pattern = palace.heavenStem + join + palace.earthStem;
    const QString hiddenPattern = palace.hiddenStem + join + palace.earthStem;
    const QString palaceName = palace.trigram + QStringLiteral("宫");
    return {{
        {pattern, fromUtf8(interpret::stemCombinationText(utf8(pattern)))},
        {hiddenPattern, fromUtf8(interpret::stemCombinationText(utf8(hiddenPattern)))},
        {palace.spirit, fromUtf8(interpret::spiritText(utf8(palace.spirit)))},
        {palace.star, QString::fromStdString(interpret::starNotesForLabel(utf8(palace.star)))},
        {palace.gate, fromUtf8(interpret::gateText(utf8(palace.gate)))},
        {palaceName, fromUtf8(interpret::palaceText(utf8(palaceName)))},
        {palace.hiddenStem, fromUtf8(interpret::stemText(utf8(palace.hiddenStem)))},
        {palace.heavenStem, fromUtf8(interpret::stemText(utf8(palace.heavenStem)))},
        {palace.earthStem, fromUtf8(interpret::stemText(utf8(palace.earthStem)))},
    }};
}

PalaceDetailWindow::PalaceDetailWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setObjectName(QStringLiteral("宫位详解窗口"));
    setWindowTitle(QStringLiteral("宫位详解"));
    resize(535, 471);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("标签2"));
    QFont captionFont = caption_->font();
    captionFont.setBold(true);
    caption_->setFont(captionFont);

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName(QStringLiteral("关闭按钮"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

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
    top->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
}

void PalaceDetailWindow::showPalace(const PalaceTexts& palace) {
    caption_->setText(QStringLiteral("   ") + palace.trigram + QStringLiteral("宫的具体信息："));
    const std::array<DetailPage, 9> pages = detailPagesFor(palace);
    for (std::size_t i = 0; i < pages.size(); ++i) tabs_->setTabText(static_cast<int>(i), pages[i].caption);
    for (std::size_t i = 0; i < pages.size(); ++i) notes_[i]->setText(pages[i].note);
    tabs_->setCurrentIndex(0);
}

}  // namespace qmdetail
