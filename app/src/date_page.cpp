#include "qmpan/date_page.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qmpan/box_number.h"

namespace qmpan {
namespace {

QComboBox* makeBox(QWidget* parent, const char* name, int first, int last, const char* initial) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int value = first; value <= last; ++value) box->addItem(QString::number(value));
    box->setCurrentText(QString::fromUtf8(initial));
    box->setMaxVisibleItems(12);
    // Room for the widest value the box offers, plus its arrow.
    const int digits = QString::number(last).size();
    box->setMinimumContentsLength(digits + 1);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

int numberIn(const QComboBox* box) { return readBoxNumber(box->currentText().toStdString()); }

}  // namespace

DatePage::DatePage(QWidget* parent) : QWidget(parent) {
    // 标签6 is the large panel behind the date boxes.
    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("标签6"));
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, QColor(246, 240, 226));
    panel_->setPalette(palette);
    panel_->installEventFilter(this);

    auto* heading = new QLabel(QStringLiteral("● 设置日期："), panel_);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    year_ = makeBox(panel_, "组合框_年", 1901, 2050, "2000");
    month_ = makeBox(panel_, "组合框_月", 1, 12, "1");
    day_ = makeBox(panel_, "组合框_日", 1, 31, "1");
    hour_ = makeBox(panel_, "组合框_小时", 0, 23, "0");
    minute_ = makeBox(panel_, "组合框_分钟", 0, 59, "0");

    auto* boxes = new QHBoxLayout();
    boxes->setSpacing(4);
    const auto addBox = [&](QComboBox* box, const char* unit) {
        auto* label = new QLabel(QString::fromUtf8(unit), panel_);
        label->setBuddy(box);
        boxes->addWidget(box);
        boxes->addWidget(label);
        boxes->addSpacing(8);
    };
    addBox(year_, "年");
    addBox(month_, "月");
    addBox(day_, "日");
    addBox(hour_, "时");
    addBox(minute_, "分");
    boxes->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    const auto addButton = [&](const char* name, const char* caption, auto signal) {
        auto* button = new QPushButton(QString::fromUtf8(caption), panel_);
        button->setObjectName(QString::fromUtf8(name));
        button->setMinimumHeight(button->sizeHint().height() * 3 / 2);
        connect(button, &QPushButton::clicked, this, signal);
        buttons->addWidget(button);
        return button;
    };
    addButton("按钮8", "拆补起局", &DatePage::chaiBuRequested);
    yinPanButton_ = addButton("按钮7", "阴盘起局", &DatePage::yinPanRequested);
    addButton("按钮9", "天乙起局", &DatePage::tianYiRequested);
    buttons->addStretch(1);

    auto* hint = new QLabel(QStringLiteral("选好日期与时间，再点一种起局方法。"), panel_);
    hint->setWordWrap(true);
    QPalette hintPalette = hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(110, 100, 90));
    hint->setPalette(hintPalette);

    auto* inner = new QVBoxLayout(panel_);
    inner->setContentsMargins(18, 16, 18, 16);
    inner->setSpacing(14);
    inner->addWidget(heading);
    inner->addLayout(boxes);
    inner->addWidget(hint);
    inner->addLayout(buttons);
    inner->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(panel_);

    setTabOrder(year_, month_);
    setTabOrder(month_, day_);
    setTabOrder(day_, hour_);
    setTabOrder(hour_, minute_);
}

calendar::CivilMoment DatePage::enteredMoment() const {
    return {numberIn(year_), numberIn(month_), numberIn(day_), numberIn(hour_), numberIn(minute_)};
}

void DatePage::showMoment(const calendar::CivilMoment& moment) {
    year_->setCurrentText(QString::number(moment.year));
    month_->setCurrentText(QString::number(moment.month));
    day_->setCurrentText(QString::number(moment.day));
    hour_->setCurrentText(QString::number(moment.hour));
    minute_->setCurrentText(QString::number(moment.minute));
}

void DatePage::showNow() {
    const QDateTime now = QDateTime::currentDateTime();
    showMoment({now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute()});
}

bool DatePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick) {
        yinPanButton_->setVisible(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qmpan
