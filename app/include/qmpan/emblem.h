#pragma once
// Pictures the program paints itself: the splash backdrop, the 天乙 page's
// Luoshu diagram, the small seal behind the fu-yin banner, and the icon.

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace qmpan {

// Night sky with the eight trigrams around a taiji, over a range of hills.
void paintSplashPicture(QPainter& painter, const QRectF& area);

// The Luoshu square as rings of black and white dots inside a bronze disc.
void paintLuoshuPicture(QPainter& painter, const QRectF& area);

// A square vermilion seal face.
void paintSealPicture(QPainter& painter, const QRectF& area);

// The program's icon: the nine palaces on a vermilion seal.
void paintProgramIcon(QPainter& painter, const QRectF& area);

// The icon as a square image of `side` pixels.
QImage programIconImage(int side);

// A widget showing one of the pictures above, scaled to its size.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    explicit PictureBox(Painter painter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

}  // namespace qmpan
