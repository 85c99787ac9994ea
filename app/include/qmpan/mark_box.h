#pragma once
// A one-character mark in a small framed box (空 for a void palace, 刑 for
// the six-yi punishment). It is a label, so its text can be read back.

#include <QLabel>

namespace qmpan {

class MarkBox : public QLabel {
    Q_OBJECT

public:
    MarkBox(const QString& text, const QColor& colour, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qmpan
