#pragma once
// The splash window: a painted picture with the product's name, a progress
// bar that runs for 230 ticks of 10 ms, and a quotation that appears at tick
// 66. At tick 230 the splash hides itself and asks for the main window; a
// click or a key on it ends it at once.

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace qmpan {

class SplashWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int QuotationTick = 66;
    static constexpr int FinalTick = 230;

    explicit SplashWindow(QWidget* parent = nullptr);

    QTimer* timer() const { return timer_; }

public slots:
    // One step of the animation (the timer's handler; tests call it directly).
    void tick();

    // Ends the animation now: the splash hides and finishes.
    void skip();

signals:
    // Emitted once, when the animation has ended and the splash is hidden.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeLabels();
    void finish();

    QLabel* title_ = nullptr;
    QLabel* school_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* quotation_ = nullptr;
    QLabel* bar_ = nullptr;
    QLabel* attribution_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace qmpan
