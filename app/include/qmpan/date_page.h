#pragma once
// The date page (首页): five editable boxes for year, month, day, hour and
// minute, the set-up buttons, 现在, and the line that says what is wrong with
// a date that does not exist.

#include <QWidget>
#include <array>

#include "calendar/moment.h"
#include "chart/method.h"
#include "qmpan/date_entry.h"
#include "qmpan/object_names.h"  // methodButtonName

class QComboBox;
class QDateTime;
class QLabel;
class QPushButton;

namespace qmpan {

class PlaceControl;

class DatePage : public QWidget {
    Q_OBJECT

public:
    explicit DatePage(QWidget* parent = nullptr);

    // What the five boxes hold: a moment that exists, or the problem.
    DateEntry entry() const;

    // Writes the five fields into the boxes as plain decimal texts.
    void showMoment(const calendar::CivilMoment& moment);

    // Says what is wrong under the boxes and puts the focus, with its text
    // selected, into the box at fault.
    void showProblem(const DateEntry& entry);
    void clearProblem();
    QString problemText() const;

    QComboBox* box(DateField field) const { return boxes_[static_cast<std::size_t>(field)]; }

    // The place and clock row under the boxes (place_control.h).
    PlaceControl* placeControl() const { return place_; }

signals:
    void methodRequested(chart::ChartMethod method);  // a set-up button
    void nowRequested();
    void plotRequested();  // Enter in one of the boxes

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QComboBox*, 5> boxes_{};  // by DateField
    QLabel* panel_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* problem_ = nullptr;
    QString problemText_;  // as worded, without the breaks put in for the label
    QPushButton* yinPanButton_ = nullptr;
    PlaceControl* place_ = nullptr;
};

}  // namespace qmpan
