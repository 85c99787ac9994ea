#pragma once
// The date page (首页): five editable boxes for year, month, day, hour and
// minute, and the set-up buttons.

#include <QWidget>

#include "calendar/moment.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qmpan {

class DatePage : public QWidget {
    Q_OBJECT

public:
    explicit DatePage(QWidget* parent = nullptr);

    // The five boxes read as numbers, not yet clamped.
    calendar::CivilMoment enteredMoment() const;

    // Writes the five fields into the boxes as plain decimal texts.
    void showMoment(const calendar::CivilMoment& moment);

    // Writes the current local date and time into the boxes.
    void showNow();

signals:
    void chaiBuRequested();
    void yinPanRequested();
    void tianYiRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    QComboBox* day_ = nullptr;
    QComboBox* hour_ = nullptr;
    QComboBox* minute_ = nullptr;
    QLabel* panel_ = nullptr;
    QPushButton* yinPanButton_ = nullptr;
};

}  // namespace qmpan
