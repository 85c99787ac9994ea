#pragma once
// The notice shown when a case is opened and the chart computed now differs
// from the chart stored with it (the engine changed since it was saved): the
// fields that differ, each with the stored value and the value now. It does
// not block the main window.

#include <QDialog>
#include <vector>

#include "cases/chart_check.h"

class QLabel;
class QTableWidget;

namespace qmpan {

class CaseDifferenceWindow : public QDialog {
    Q_OBJECT

public:
    explicit CaseDifferenceWindow(QWidget* parent = nullptr);

    // Lists the differences of the case titled `title`.
    void showDifferences(const QString& title, const std::vector<cases::FieldDifference>& differences);

protected:
    // The notice opens whole on its owner's screen.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace qmpan
