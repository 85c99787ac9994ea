#pragma once
// The form that saves the chart on screen as a case, or edits a saved case:
// title, category (the library's list, to which a new name typed here is
// added), question, reading, outcome and its date, tags. The chart a case
// rests on (moment, method, calendar mode, and the place and clock rules
// when they are not the default) is shown, not edited.
//
// The form is opened with open(), so nothing waits on it. A save that fails
// leaves the form open with everything typed and says why.

#include <QDialog>
#include <cstdint>

#include "cases/case_types.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qmpan {

class CaseStore;

class CaseForm : public QDialog {
    Q_OBJECT

public:
    // A form for a new case of `draft`'s chart when `id` is 0, else for
    // editing the stored case `id`, whose fields `draft` holds. The store's
    // library must be open.
    CaseForm(CaseStore* store, const cases::CaseDraft& draft, std::int64_t id, QWidget* parent = nullptr);

    QString title() const;
    QString problemText() const;

    // Saves the case; closes the form only when it was saved.
    void accept() override;

protected:
    // The form opens whole on its owner's screen.
    void showEvent(QShowEvent* event) override;

signals:
    void saved(qint64 id);

private:
    void refuse(const QString& text, QWidget* focus = nullptr);
    bool ensureCategory(const QString& name);

    CaseStore* store_ = nullptr;
    cases::CaseDraft draft_;
    std::int64_t id_ = 0;
    QLineEdit* title_ = nullptr;
    QComboBox* category_ = nullptr;
    QPlainTextEdit* question_ = nullptr;
    QPlainTextEdit* reading_ = nullptr;
    QPlainTextEdit* outcome_ = nullptr;
    QLineEdit* outcomeDate_ = nullptr;
    QLineEdit* tags_ = nullptr;
    QLabel* problem_ = nullptr;
    QString problemText_;  // as worded, without the breaks put in for the label
};

}  // namespace qmpan
