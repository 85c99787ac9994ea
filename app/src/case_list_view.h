#pragma once
// The table of the case list. Its model reads the cases a page at a time as
// the view scrolls; selecting all reads the rest first, so that select-all
// takes every case the search and filters match, not only those read so far.

#include <QTableView>

namespace qmpan {

class CaseListView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

public slots:
    void selectAll() override;
};

}  // namespace qmpan
