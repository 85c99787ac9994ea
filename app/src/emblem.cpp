#include "qmpan/emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <array>
#include <utility>

namespace qmpan {
namespace {

const QColor Gold(214, 178, 102);
const QColor Ink(22, 30, 44);

// One trigram: three lines from the inside out, true = unbroken (yang).
using Trigram = std::array<bool, 3>;

// Later Heaven order around the circle, starting at the top (south) and going
// clockwise: 离 坤 兑 乾 坎 艮 震 巽.
constexpr std::array<Trigram, 8> LaterHeavenRing = {{
    {true, false, true},    // 离
    {false, false, false},  // 坤
    {true, true, false},    // 兑
    {true, true, true},     // 乾
    {false, true, false},   // 坎
    {false, false, true},   // 艮
    {true, false, false},   // 震
    {false, true, true},    // 巽
}};

void drawTrigram(QPainter& painter, const Trigram& lines, qreal width, qreal thickness, qreal gap) {
    for (int i = 0; i < 3; ++i) {
        const qreal y = -i * gap;
        const QRectF full(-width / 2, y - thickness / 2, width, thickness);
        if (lines[static_cast<std::size_t>(i)]) {
            painter.drawRect(full);
        } else {
            const qreal half = width * 0.42;
            painter.drawRect(QRectF(full.left(), full.top(), half, thickness));
            painter.drawRect(QRectF(full.right() - half, full.top(), half, thickness));
        }
    }
}

void drawTaiji(QPainter& painter, QPointF centre, qreal radius, const QColor& light, const QColor& dark) {
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(disc);
    QPainterPath darkHalf;
    darkHalf.moveTo(centre.x(), centre.y() - radius);
    darkHalf.arcTo(disc, 90, 180);
    darkHalf.arcTo(QRectF(centre.x() - radius / 2, centre.y(), radius, radius), 270, 180);
    darkHalf.arcTo(QRectF(centre.x() - radius / 2, centre.y() - radius, radius, radius), 270, -180);
    painter.setBrush(dark);
    painter.drawPath(darkHalf);
    const qreal dot = radius / 6;
    painter.drawEllipse(QPointF(centre.x(), centre.y() + radius / 2), dot, dot);
    painter.setBrush(light);
    painter.drawEllipse(QPointF(centre.x(), centre.y() - radius / 2), dot, dot);
    painter.setPen(QPen(Gold, radius / 30));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
}

}  // namespace

void paintSplashPicture(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(14, 24, 40));
    sky.setColorAt(0.6, QColor(32, 54, 72));
    sky.setColorAt(1.0, QColor(58, 82, 90));
    painter.fillRect(area, sky);

    // A few quiet stars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 230, 150));
    constexpr std::array<std::pair<qreal, qreal>, 14> Stars = {{{0.08, 0.06}, {0.22, 0.13}, {0.37, 0.04},
                                                                 {0.55, 0.09}, {0.71, 0.05}, {0.90, 0.12},
                                                                 {0.12, 0.30}, {0.93, 0.33}, {0.05, 0.52},
                                                                 {0.30, 0.22}, {0.64, 0.18}, {0.82, 0.24},
                                                                 {0.18, 0.44}, {0.96, 0.48}}};
    for (const auto& [x, y] : Stars) {
        painter.drawEllipse(QPointF(area.left() + x * area.width(), area.top() + y * area.height()), 1.3, 1.3);
    }

    // Hills in three layers.
    const auto hill = [&](qreal base, qreal amplitude, qreal phase, const QColor& colour) {
        QPainterPath path;
        path.moveTo(area.left(), area.bottom());
        for (int i = 0; i <= 40; ++i) {
            const qreal t = i / 40.0;
            const qreal y = base - amplitude * (0.55 * qSin(t * 7.0 + phase) + 0.45 * qSin(t * 13.0 + 2 * phase));
            path.lineTo(area.left() + t * area.width(), area.top() + y * area.height());
        }
        path.lineTo(area.right(), area.bottom());
        path.closeSubpath();
        painter.setBrush(colour);
        painter.drawPath(path);
    };
    hill(0.80, 0.05, 0.3, QColor(44, 70, 78, 200));
    hill(0.86, 0.04, 1.9, QColor(30, 50, 58, 230));
    hill(0.93, 0.03, 4.1, QColor(18, 30, 38, 255));

    // The trigram ring with a taiji in its middle.
    const QPointF centre(area.center().x(), area.top() + area.height() * 0.42);
    const qreal radius = qMin(area.width(), area.height()) * 0.25;
    QRadialGradient glow(centre, radius * 1.6);
    glow.setColorAt(0.0, QColor(214, 178, 102, 70));
    glow.setColorAt(1.0, QColor(214, 178, 102, 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 1.6, radius * 1.6);
    painter.setPen(QPen(Gold, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 1.22, radius * 1.22);
    painter.drawEllipse(centre, radius * 0.72, radius * 0.72);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Gold);
    for (int i = 0; i < 8; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 45.0);
        painter.translate(0, -radius * 0.84);
        drawTrigram(painter, LaterHeavenRing[static_cast<std::size_t>(i)], radius * 0.34, radius * 0.05,
                    radius * 0.09);
        painter.restore();
    }
    drawTaiji(painter, centre, radius * 0.5, QColor(246, 238, 220), Ink);
    painter.restore();
}

void paintLuoshuPicture(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(area.width(), area.height());
    const QRectF disc(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    QRadialGradient bronze(disc.center(), side / 2);
    bronze.setColorAt(0.0, QColor(236, 214, 160));
    bronze.setColorAt(1.0, QColor(170, 128, 62));
    painter.setPen(QPen(QColor(110, 76, 30), side / 60));
    painter.setBrush(bronze);
    painter.drawEllipse(disc.adjusted(2, 2, -2, -2));

    // Luoshu numbers, south up: 4 9 2 / 3 5 7 / 8 1 6. Odd numbers are white
    // dots, even numbers black, each number's dots in a small ring.
    constexpr std::array<std::array<int, 3>, 3> Square = {{{4, 9, 2}, {3, 5, 7}, {8, 1, 6}}};
    const qreal cell = side * 0.22;
    const qreal dot = side * 0.022;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int n = Square[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const QPointF c(disc.center().x() + (col - 1) * cell, disc.center().y() + (row - 1) * cell);
            const bool odd = n % 2 == 1;
            painter.setPen(QPen(QColor(60, 40, 20), dot * 0.4));
            painter.setBrush(odd ? QColor(252, 248, 236) : QColor(40, 30, 26));
            const qreal ring = n == 1 ? 0 : cell * 0.28;
            for (int k = 0; k < n; ++k) {
                const qreal angle = 2 * M_PI * k / n - M_PI / 2;
                painter.drawEllipse(QPointF(c.x() + ring * qCos(angle), c.y() + ring * qSin(angle)), dot, dot);
            }
        }
    }
    painter.restore();
}

void paintSealPicture(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 16), 1.5));
    painter.setBrush(QColor(178, 44, 34));
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 4, 4);
    painter.setPen(QPen(QColor(250, 226, 200, 180), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(4, 4, -4, -4), 2, 2);
    painter.restore();
}

void paintProgramIcon(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(178, 44, 34));
    painter.drawRoundedRect(square, side * 0.16, side * 0.16);

    // Three rows of three palaces in paper colour; the centre stays red.
    const qreal margin = side * 0.14;
    const qreal gap = side * 0.045;
    const qreal cell = (side - 2 * margin - 2 * gap) / 3;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF box(square.left() + margin + column * (cell + gap), square.top() + margin + row * (cell + gap),
                             cell, cell);
            if (row == 1 && column == 1) {
                painter.setPen(QPen(QColor(250, 226, 200), side * 0.025));
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(250, 240, 222));
            }
            painter.drawRoundedRect(box, side * 0.02, side * 0.02);
        }
    }
    painter.restore();
}

QImage programIconImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintProgramIcon(painter, QRectF(0, 0, side, side));
    return image;
}

PictureBox::PictureBox(Painter painter, QWidget* parent) : QWidget(parent), painter_(std::move(painter)) {}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (painter_) painter_(painter, QRectF(rect()));
}

}  // namespace qmpan
