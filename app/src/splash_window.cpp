#include "qmpan/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <string_view>

#include "interpret/program_texts.h"
#include "qmpan/emblem.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

constexpr int SplashWidth = 508;
constexpr int SplashHeight = 600;
constexpr int ProgressHeight = 24;

QLabel* makeOverlay(QWidget* parent, names::Name name, const QString& text, qreal sizeFactor,
                    const QColor& colour, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(qt(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * sizeFactor);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The quotation, one character per line and an empty line between phrases.
QString verticalQuotation() {
    const QStringList phrases = {QStringLiteral("人而好善"), QStringLiteral("福虽未至"), QStringLiteral("祸其远矣")};
    QStringList lines;
    for (const QString& phrase : phrases) {
        if (!lines.isEmpty()) lines << QString();
        for (const QChar c : phrase) lines << QString(c);
    }
    return lines.join(QLatin1Char('\n'));
}

QString verticalText(const QString& text) {
    QStringList lines;
    for (const QChar c : text) {
        if (!c.isSpace()) lines << QString(c);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(qt(names::Splash));
    setWindowTitle(QStringLiteral("澄衡阁"));
    setFixedSize(SplashWidth, SplashHeight);
    // It takes the keyboard, so that a key ends it.
    setFocusPolicy(Qt::StrongFocus);

    const QColor gold(232, 204, 140);
    const QColor paper(246, 238, 220);
    title_ = makeOverlay(this, names::SplashTitle, QStringLiteral("澄 衡 阁"), 2.6, gold, true);
    school_ = makeOverlay(this, names::SplashSchool, QStringLiteral("国 学"), 1.2, paper);
    subtitle_ = makeOverlay(this, names::SplashSubtitle, QStringLiteral("排 盘 系 统"), 1.9, paper, true);
    version_ = makeOverlay(this, names::SplashVersion, QStringLiteral("Ver 内测版"), 1.0, gold);

    quotation_ = makeOverlay(this, names::SplashQuotation, verticalQuotation(), 1.1, paper);
    bar_ = makeOverlay(this, names::SplashBar, QStringLiteral("|"), 1.1, gold);
    const std::string_view source = interpret::splashAttribution();
    attribution_ = makeOverlay(this, names::SplashAttribution,
                               verticalText(qt(source)),
                               0.9, gold);
    for (QLabel* label : {quotation_, bar_, attribution_}) label->hide();

    progress_ = new QProgressBar(this);
    progress_->setObjectName(qt(names::SplashProgress));
    progress_->setRange(0, FinalTick);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    timer_ = new QTimer(this);
    timer_->setObjectName(qt(names::SplashTimer));
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_->start();

    placeLabels();
}

void SplashWindow::tick() {
    if (progress_->value() >= FinalTick) return;
    progress_->setValue(progress_->value() + 1);
    if (progress_->value() == QuotationTick) {
        quotation_->show();
        bar_->show();
        attribution_->show();
    } else if (progress_->value() == FinalTick) {
        finish();
    }
}

void SplashWindow::skip() {
    if (progress_->value() >= FinalTick) return;
    progress_->setValue(FinalTick);
    finish();
}

void SplashWindow::finish() {
    timer_->stop();
    hide();
    emit finished();
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    skip();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    skip();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSplashPicture(painter, QRectF(0, 0, width(), height() - ProgressHeight));
}

void SplashWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLabels();
}

void SplashWindow::placeLabels() {
    const int pictureHeight = height() - ProgressHeight;
    progress_->setGeometry(0, pictureHeight, width(), ProgressHeight);

    const auto placeCentred = [this](QLabel* label, int centreX, int top) {
        label->adjustSize();
        label->move(centreX - label->width() / 2, top);
    };
    placeCentred(title_, width() / 2, pictureHeight * 3 / 100);
    placeCentred(school_, width() / 2, title_->geometry().bottom() + 2);

    // Under the trigram ring, which the picture centres at 42 % of its height.
    const int ringBottom = pictureHeight * 42 / 100 + qMin(width(), pictureHeight) * 31 / 100;
    placeCentred(subtitle_, width() / 2, ringBottom + 6);
    placeCentred(version_, width() / 2, subtitle_->geometry().bottom() + 4);

    // The quotation stands on the right edge, its source beside it.
    quotation_->adjustSize();
    bar_->adjustSize();
    attribution_->adjustSize();
    const int quoteTop = pictureHeight * 14 / 100;
    const int right = width() - 14;
    quotation_->move(right - quotation_->width(), quoteTop);
    bar_->move(quotation_->x() - bar_->width() - 4, quoteTop + quotation_->height() / 2 - bar_->height() / 2);
    attribution_->move(bar_->x() - attribution_->width() - 4, quoteTop + quotation_->height() - attribution_->height());
}

}  // namespace qmpan
