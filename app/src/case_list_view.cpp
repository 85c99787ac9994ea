#include "case_list_view.h"

#include "qmpan/case_list_model.h"

namespace qmpan {

void CaseListView::selectAll() {
    if (auto* cases = qobject_cast<CaseListModel*>(model())) cases->fetchAll();
    QTableView::selectAll();
}

}  // namespace qmpan
