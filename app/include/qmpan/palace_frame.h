#pragma once
// The frame of one outer palace on the chart page: a box whose border takes
// the palace's frame colour.

#include <QColor>
#include <QFrame>

namespace qmpan {

class PalaceFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor borderColour READ borderColour WRITE setBorderColour)

public:
    explicit PalaceFrame(QWidget* parent = nullptr);

    QColor borderColour() const { return borderColour_; }
    void setBorderColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColour_{Qt::black};
};

}  // namespace qmpan
