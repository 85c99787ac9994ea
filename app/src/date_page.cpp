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
#include <vector>

#include "chart/methods.h"
#include "message_text.h"
#include "qmpan/object_names.h"
#include "qmpan/place_control.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

QComboBox* makeBox(QWidget* parent, names::Name name, int first, int last, const char* initial) {
    auto* box = new QComboBox(parent);
    box->setObjectName(qt(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is charted: no completion from the list, which
    // Enter on a selected text would also take for the text.
    box->setCompleter(nullptr);
    for (int value = first; value <= last; ++value) box->addItem(QString::number(value));
    box->setCurrentText(qt(initial));
    box->setMaxVisibleItems(12);
    // Room for the widest value the box offers, plus its arrow.
    const int digits = static_cast<int>(QString::number(last).size());
    box->setMinimumContentsLength(digits + 1);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

}  // namespace

DatePage::DatePage(QWidget* parent) : QWidget(parent) {
    // 标签6 is the large panel behind the date boxes.
    panel_ = new QLabel(this);
    panel_->setObjectName(qt(names::DatePanel));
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

    boxes_ = {makeBox(panel_, names::YearBox, 1901, 2050, "2000"), makeBox(panel_, names::MonthBox, 1, 12, "1"),
              makeBox(panel_, names::DayBox, 1, 31, "1"), makeBox(panel_, names::HourBox, 0, 23, "0"),
              makeBox(panel_, names::MinuteBox, 0, 59, "0")};
    static constexpr std::array<const char*, 5> Units = {"年", "月", "日", "时", "分"};

    auto* boxes = new QHBoxLayout();
    boxes->setSpacing(4);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        QComboBox* box = boxes_[i];
        auto* label = new QLabel(qt(Units[i]), panel_);
        label->setBuddy(box);
        boxes->addWidget(box);
        boxes->addWidget(label);
        boxes->addSpacing(8);
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &DatePage::plotRequested);
    }
    boxes->addStretch(1);

    problem_ = new QLabel(panel_);
    problem_->setObjectName(qt(names::DateProblem));
    problem_->setWordWrap(true);
    QPalette problemPalette = problem_->palette();
    problemPalette.setColor(QPalette::WindowText, QColor(176, 32, 24));
    problem_->setPalette(problemPalette);
    QFont problemFont = problem_->font();
    problemFont.setBold(true);
    problem_->setFont(problemFont);
    problem_->hide();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    const auto addButton = [&](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, panel_);
        button->setObjectName(name);
        button->setMinimumHeight(button->sizeHint().height() * 3 / 2);
        buttons->addWidget(button);
        return button;
    };
    // One set-up button per method, in the method table's order.
    std::vector<QWidget*> order(boxes_.begin(), boxes_.end());
    for (const chart::MethodRow& row : chart::methodRows()) {
        QPushButton* button = addButton(methodButtonName(row.id), qt(row.name) + QStringLiteral("起局"));
        connect(button, &QPushButton::clicked, this, [this, method = row.id] { emit methodRequested(method); });
        if (row.id == chart::ChartMethod::YinPan) yinPanButton_ = button;
        order.push_back(button);
    }
    buttons->addSpacing(10);
    QPushButton* now = addButton(qt(names::DateNowButton), QStringLiteral("现在"));
    connect(now, &QPushButton::clicked, this, &DatePage::nowRequested);
    order.push_back(now);
    now->setToolTip(QStringLiteral("用上次的起局方法排出此刻的盘（F5）"));
    buttons->addStretch(1);

    hint_ = new QLabel(QStringLiteral("选好日期与时间，再点一种起局方法；在日期框里按回车，用上次的方法起局。"),
                       panel_);
    QLabel* hint = hint_;
    hint->setWordWrap(true);
    QPalette hintPalette = hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(110, 100, 90));
    hint->setPalette(hintPalette);

    auto* inner = new QVBoxLayout(panel_);
    inner->setContentsMargins(18, 16, 18, 16);
    inner->setSpacing(14);
    inner->addWidget(heading);
    inner->addLayout(boxes);
    place_ = new PlaceControl(panel_);  // the place and clock the moment is read by
    inner->addWidget(place_);
    // A problem takes the place of the hint (one of them is hidden), so
    // nothing below moves.
    inner->addWidget(hint);
    inner->addWidget(problem_);
    inner->addLayout(buttons);
    inner->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(panel_);

    // Tab walks the boxes left to right, then the buttons.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

DateEntry DatePage::entry() const {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < boxes_.size(); ++i) texts[i] = boxes_[i]->currentText();
    return readDateEntry(texts);
}

void DatePage::showMoment(const calendar::CivilMoment& moment) {
    const std::array<int, 5> values = {moment.year, moment.month, moment.day, moment.hour, moment.minute};
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setCurrentText(QString::number(values[i]));
}

void DatePage::showProblem(const DateEntry& entry) {
    problemText_ = entry.problem;
    problem_->setText(wrappable(entry.problem));
    hint_->hide();
    problem_->show();
    QComboBox* at = box(entry.field);
    at->setFocus(Qt::OtherFocusReason);
    at->lineEdit()->selectAll();
}

void DatePage::clearProblem() {
    problemText_.clear();
    problem_->clear();
    problem_->hide();
    hint_->show();
}

QString DatePage::problemText() const { return problemText_; }

bool DatePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick) {
        yinPanButton_->setVisible(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qmpan
