#pragma once
// One row of the 择时 dialog's conditions: 有/无, what (a gate, a star …),
// which one, and where, each chosen from a drop-down list. The row gives its
// clause as a typed value and can be set from one.

#include <QWidget>

#include "search/clause.h"

class QComboBox;
class QPushButton;

namespace qmpan {

class ClauseRow : public QWidget {
    Q_OBJECT

public:
    explicit ClauseRow(QWidget* parent = nullptr);

    search::Clause clause() const;
    void setClause(const search::Clause& clause);

    void setRemovable(bool removable);

signals:
    void removeRequested(ClauseRow* row);

private:
    void fillValues();

    QComboBox* presence_ = nullptr;  // 有 / 无
    QComboBox* kind_ = nullptr;      // 八门 九星 八神 …
    QComboBox* value_ = nullptr;     // 开门 …, empty and disabled for the kinds with one value
    QComboBox* place_ = nullptr;     // 任一宫, 坎宫 …, 日干所在宫, 时干所在宫
    QPushButton* remove_ = nullptr;
};

}  // namespace qmpan
