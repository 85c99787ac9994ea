#pragma once
// The horse-star badge: a small round seal with a horse's head, shown in the
// corner palace the hour's horse star falls in.

#include <QWidget>

namespace qmpan {

class HorseBadge : public QWidget {
    Q_OBJECT

public:
    explicit HorseBadge(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qmpan
