#include "qmpan/case_difference_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "message_text.h"
#include "qmpan/case_texts.h"
#include "qmpan/screen_fit.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {

CaseDifferenceWindow::CaseDifferenceWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(qt(names::CaseDifferences));
    setWindowTitle(QStringLiteral("案例的盘与保存时不同"));
    setModal(false);

    summary_ = new QLabel(this);
    summary_->setObjectName(qt(names::CaseDifferenceSummary));
    summary_->setWordWrap(true);

    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(qt(names::CaseDifferenceTable));
    table_->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("保存时"), QStringLiteral("现在")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(qt(names::CaseDifferenceClose));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addWidget(buttons);
    resize(560, 320);
}

void CaseDifferenceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
}

void CaseDifferenceWindow::showDifferences(const QString& title,
                                           const std::vector<cases::FieldDifference>& differences) {
    summary_->setText(wrappable(QStringLiteral("案例“%1”保存时的盘，与现在的排盘程序重新排出的盘有 %2 处不同。"
                                               "排盘页显示的是重新排出的盘；下表列出不同的字段（字段名同 qmchart 的 JSON）。")
                                    .arg(title)
                                    .arg(differences.size())));
    table_->setRowCount(static_cast<int>(differences.size()));
    const QString none = QStringLiteral("（无）");
    for (int row = 0; row < static_cast<int>(differences.size()); ++row) {
        const cases::FieldDifference& d = differences[static_cast<std::size_t>(row)];
        const QString texts[] = {d.path.empty() ? QStringLiteral("（整个盘）") : qt(d.path),
                                 d.stored.empty() ? none : qt(d.stored),
                                 d.current.empty() ? none : qt(d.current)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(texts[column]);
            table_->setItem(row, column, item);
        }
    }
}

}  // namespace qmpan
