#include "qmpan/case_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include "calendar/date_check.h"
#include "case_list_view.h"
#include "message_text.h"
#include "cases/case_library.h"
#include "qmpan/case_form.h"
#include "qmpan/case_list_model.h"
#include "qmpan/case_store.h"
#include "qmpan/case_texts.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

// Typing in the search box searches once the typing pauses this long.
constexpr int SearchPauseMs = 250;
// An import names at most this many of the cases it skipped.
constexpr std::size_t SkippedNamed = 10;

QString chooseWithDialog(QWidget* parent, CasePage::FileQuestion question, const QString& suggested) {
    const bool exporting = question == CasePage::FileQuestion::Export;
    QFileDialog dialog(parent, exporting ? QStringLiteral("导出案例") : QStringLiteral("导入案例"));
    dialog.setObjectName(qt(names::CaseFileDialog));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(exporting ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(exporting ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("案例文件 (*.json)"), QStringLiteral("所有文件 (*)")});
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.setLabelText(QFileDialog::Accept, exporting ? QStringLiteral("导出") : QStringLiteral("导入"));
    const QFileInfo start(suggested);
    if (start.isDir()) {
        dialog.setDirectory(suggested);
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

QString caseContent(const cases::CaseRecord& r) {
    QStringList lines;
    lines << QStringLiteral("【%1】%2").arg(qt(r.title), caseChartLine(r.moment, r.method, r.calendarMode));
    if (const QString rules = caseRulesLine(r.rules); !rules.isEmpty()) lines << QStringLiteral("时间：") + rules;
    QStringList kinds;
    if (!r.category.empty()) kinds << QStringLiteral("分类：") + qt(r.category);
    if (!r.tags.empty()) kinds << QStringLiteral("标签：") + tagsText(r.tags);
    if (!kinds.isEmpty()) lines << kinds.join(QStringLiteral("　"));
    const auto section = [&](const QString& heading, const std::string& text) {
        if (!text.empty()) lines << heading + qt(text);
    };
    section(QStringLiteral("问题："), r.question);
    section(QStringLiteral("断语："), r.reading);
    const QString outcomeDate = qt(r.outcomeDate);
    section(outcomeDate.isEmpty() ? QStringLiteral("结果：") : QStringLiteral("结果（%1）：").arg(outcomeDate), r.outcome);
    if (r.outcome.empty() && !outcomeDate.isEmpty()) lines << QStringLiteral("结果日期：") + outcomeDate;
    lines << QStringLiteral("保存于 %1，修改于 %2")
                 .arg(qt(cases::localTimeText(r.created)), qt(cases::localTimeText(r.modified)));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

CasePage::CasePage(CaseStore* store, QWidget* parent)
    : QWidget(parent), store_(store), sortColumn_(CaseListModel::Saved), chooseFile_(chooseWithDialog) {
    setObjectName(qt(names::CasePage));
    model_ = new CaseListModel(this);

    view_ = new CaseListView(this);
    view_->setObjectName(qt(names::CaseList));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(sortColumn_, sortOrder_);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(CaseListModel::Title, QHeaderView::Stretch);
    const auto widthOf = [this](const char* text) {
        return view_->fontMetrics().horizontalAdvance(qt(text)) + 24;
    };
    header->resizeSection(CaseListModel::Moment, widthOf("0000-00-00 00:00"));
    header->resizeSection(CaseListModel::Saved, widthOf("0000-00-00 00:00"));
    header->resizeSection(CaseListModel::OutcomeDate, qMax(widthOf("0000-00-00"), widthOf("结果日期")));
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this, header](int column, Qt::SortOrder order) {
        if (!CaseListModel::orderOf(column)) {
            const QSignalBlocker quiet(header);
            header->setSortIndicator(sortColumn_, sortOrder_);
            return;
        }
        sortColumn_ = column;
        sortOrder_ = order;
        runSearch();
    });
    connect(view_, &QAbstractItemView::activated, this, &CasePage::openSelected);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        showContent();
        updateCommands();
    });
    connect(model_, &CaseListModel::failed, this, [this](const QString& text) { showNotice(text, NoticeKind::Problem); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &CasePage::showCount);

    content_ = new QPlainTextEdit(this);
    content_->setObjectName(qt(names::CaseContent));
    content_->setReadOnly(true);
    content_->setPlaceholderText(QStringLiteral("选中一个案例，这里显示它的问题、断语和结果。"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(qt(names::CaseSplitter));
    splitter->addWidget(view_);
    splitter->addWidget(content_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    notice_ = new QLabel(this);
    notice_->setObjectName(qt(names::CaseNotice));
    notice_->setWordWrap(true);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->hide();

    importProgress_ = new QProgressBar(this);
    importProgress_->setObjectName(QStringLiteral("导入进度"));
    importProgress_->setRange(0, 100);
    importProgress_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildFilters());
    layout->addWidget(splitter, 1);
    layout->addWidget(notice_);
    layout->addWidget(importProgress_);
    layout->addWidget(buildCommands());

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(SearchPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, &CasePage::runSearch);

    auto* deleteKey = new QShortcut(QKeySequence::Delete, view_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CasePage::deleteSelected);
    auto* undoKey = new QShortcut(QKeySequence::Undo, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, &CasePage::undoDelete);

    connect(store_, &CaseStore::changed, this, [this] {
        if (active_) {
            reloadCategories();
            reloadKeepingSelection();
        } else {
            stale_ = true;
        }
    });
    updateCommands();
}

QWidget* CasePage::buildFilters() {
    auto* filters = new QWidget(this);
    auto* grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    search_ = new QLineEdit(filters);
    search_->setObjectName(qt(names::CaseSearch));
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText(QStringLiteral("搜索标题、问题、断语、结果和标签，多个词用空格分开"));
    connect(search_, &QLineEdit::textEdited, this, [this] { searchTimer_->start(); });
    connect(search_, &QLineEdit::returnPressed, this, &CasePage::runSearch);
    // The clear button changes the text without an edit.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) searchTimer_->start();
    });
    count_ = new QLabel(filters);
    count_->setObjectName(qt(names::CaseCount));
    grid->addWidget(new QLabel(QStringLiteral("搜索："), filters), 0, 0);
    grid->addWidget(search_, 0, 1, 1, 6);
    grid->addWidget(count_, 0, 7);

    categoryFilter_ = new QComboBox(filters);
    categoryFilter_->setObjectName(qt(names::CaseCategoryFilter));
    categoryFilter_->addItem(QStringLiteral("全部分类"));
    categoryFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    methodFilter_ = new QComboBox(filters);
    methodFilter_->setObjectName(qt(names::CaseMethodFilter));
    methodFilter_->addItem(QStringLiteral("全部方法"), -1);
    for (const chart::MethodRow& row : chart::methodRows()) {
        methodFilter_->addItem(qt(row.name), static_cast<int>(row.id));
    }
    for (QComboBox* box : {categoryFilter_, methodFilter_}) {
        connect(box, &QComboBox::activated, this, &CasePage::runSearch);
    }

    dateFilter_ = new QCheckBox(QStringLiteral("起局日期从"), filters);
    dateFilter_->setObjectName(qt(names::CaseDateFilter));
    const QDate today = QDate::currentDate();
    const struct {
        names::Name name;
        QDate initial;
        QDateEdit*& edit;
    } dates[] = {{names::CaseFromDate, QDate(today.year(), 1, 1), fromDate_}, {names::CaseToDate, today, toDate_}};
    for (const auto& d : dates) {
        d.edit = new QDateEdit(d.initial, filters);
        d.edit->setObjectName(qt(d.name));
        d.edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d.edit->setCalendarPopup(true);
        d.edit->setDateRange(QDate(calendar::SupportedYears.first, 1, 1), QDate(calendar::SupportedYears.last, 12, 31));
        d.edit->setEnabled(false);
        d.edit->setMinimumWidth(d.edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
        connect(d.edit, &QDateEdit::dateChanged, this, [this] {
            if (dateFilter_->isChecked()) searchTimer_->start();
        });
    }
    connect(dateFilter_, &QCheckBox::toggled, this, [this](bool on) {
        fromDate_->setEnabled(on);
        toDate_->setEnabled(on);
        runSearch();
    });

    // The two lists say what they filter by ("全部分类", "全部方法"), so
    // they need no label of their own; the row must fit a window 800 wide.
    categoryFilter_->setToolTip(QStringLiteral("只列出这一分类的案例"));
    methodFilter_->setToolTip(QStringLiteral("只列出用这种方法起局的案例"));
    auto* filterRow = new QHBoxLayout();
    filterRow->setSpacing(6);
    filterRow->addWidget(categoryFilter_);
    filterRow->addWidget(methodFilter_);
    filterRow->addSpacing(6);
    filterRow->addWidget(dateFilter_);
    filterRow->addWidget(fromDate_);
    filterRow->addWidget(new QLabel(QStringLiteral("至"), filters));
    filterRow->addWidget(toDate_);
    filterRow->addStretch(1);
    grid->addLayout(filterRow, 1, 0, 1, 8);
    grid->setColumnStretch(1, 1);
    return filters;
}

QWidget* CasePage::buildCommands() {
    auto* commands = new QWidget(this);
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const struct {
        names::Name name;
        const char* caption;
        const char* tip;
        void (CasePage::*slot)();
        QPushButton*& button;
    } buttons[] = {
        {names::OpenCaseButton, "打开", "在排盘页显示这个案例的盘（Enter 或双击）", &CasePage::openSelected, openButton_},
        {names::EditCaseButton, "编辑", "修改标题、分类、问题、断语、结果和标签", &CasePage::editSelected, editButton_},
        {names::DeleteCaseButton, "删除", "删除所选的案例（Delete）；离开案例库之前可以撤销", &CasePage::deleteSelected,
         deleteButton_},
        {names::UndoDeleteButton, "撤销删除", "恢复最近一次删除的案例（Ctrl+Z）", &CasePage::undoDelete, undoButton_},
        {names::ExportSelectedButton, "导出所选", "把所选的案例导出为 JSON 文件", &CasePage::exportSelected, exportSelectedButton_},
        {names::ExportAllButton, "导出全部", "把全部案例导出为 JSON 文件", &CasePage::exportAll, exportAllButton_},
        {names::ImportButton, "导入", "从导出的 JSON 文件导入案例；已有的案例跳过", &CasePage::importCases, importButton_},
    };
    for (const auto& b : buttons) {
        b.button = new QPushButton(qt(b.caption), commands);
        b.button->setObjectName(qt(b.name));
        b.button->setToolTip(qt(b.tip));
        connect(b.button, &QPushButton::clicked, this, b.slot);
        row->addWidget(b.button);
        if (b.button == undoButton_) row->addStretch(1);
    }
    return commands;
}

bool CasePage::libraryReady() {
    if (store_->open()) return true;
    showNotice(store_->problem(), NoticeKind::Problem);
    return false;
}

void CasePage::enter() {
    active_ = true;
    if (!libraryReady()) {
        model_->search(nullptr, {});
        showCount();
        updateCommands();
        return;
    }
    // What opening found stays on the page until something else is said.
    if (!storeNoticeShown_ && !store_->notice().isEmpty()) {
        storeNoticeShown_ = true;
        showNotice(store_->notice(), NoticeKind::Problem);
    }
    if (stale_) {
        stale_ = false;
        reloadCategories();
        reloadKeepingSelection();
    }
    view_->setFocus();
}

void CasePage::leave() {
    active_ = false;
    if (deleted_.empty() && !commitPending_) return;
    deleted_.clear();
    updateCommands();
    if (cases::CaseLibrary* library = store_->library()) {
        const cases::Status committed = library->commitDeletes();
        commitPending_ = !committed;
        if (!committed) {
            showNotice(caseErrorText(QStringLiteral("清除已删除的案例"), committed.error) +
                           QStringLiteral("\n这些案例仍不显示，下次离开案例库时再清除。"),
                       NoticeKind::Problem);
        }
    }
}

cases::CaseQuery CasePage::currentQuery() const {
    cases::CaseQuery query;
    query.text = utf8Text(search_->text());
    if (categoryFilter_->currentIndex() > 0) query.category = utf8Text(categoryFilter_->currentText());
    const int method = methodFilter_->currentData().toInt();
    if (method >= 0) query.method = static_cast<chart::ChartMethod>(method);
    if (dateFilter_->isChecked()) {
        const QDate from = fromDate_->date();
        const QDate to = toDate_->date();
        query.from = calendar::CivilMoment{from.year(), from.month(), from.day(), 0, 0};
        query.to = calendar::CivilMoment{to.year(), to.month(), to.day(), 23, 59};
    }
    query.order = CaseListModel::orderOf(sortColumn_).value_or(cases::CaseOrder::Saved);
    query.descending = sortOrder_ == Qt::DescendingOrder;
    query.limit = CaseListModel::PageSize;
    return query;
}

void CasePage::runSearch() {
    searchTimer_->stop();
    const QString problem = model_->search(store_->library(), currentQuery());
    if (!problem.isEmpty()) showNotice(problem, NoticeKind::Problem);
    showCount();
    showContent();
    updateCommands();
}

void CasePage::reloadKeepingSelection() {
    const std::vector<std::int64_t> selected = selectedIds();
    // A search changed meanwhile (or the first one) starts from the top.
    const cases::CaseQuery query = currentQuery();
    const cases::CaseQuery& last = model_->query();
    const bool sameSearch = model_->library() == store_->library() && last.text == query.text && last.category == query.category && last.method == query.method &&
                            last.from == query.from && last.to == query.to && last.order == query.order &&
                            last.descending == query.descending;
    const QString problem = sameSearch ? model_->reload() : model_->search(store_->library(), query);
    if (!problem.isEmpty()) showNotice(problem, NoticeKind::Problem);
    selectIds(selected);
    showCount();
    showContent();
    updateCommands();
}

void CasePage::reloadCategories() {
    cases::CaseLibrary* library = store_->library();
    if (!library) return;
    const cases::Result<std::vector<std::string>> names = library->categories();
    if (!names) return;
    const QString current = categoryFilter_->currentIndex() > 0 ? categoryFilter_->currentText() : QString();
    const QSignalBlocker quiet(categoryFilter_);
    while (categoryFilter_->count() > 1) categoryFilter_->removeItem(1);
    for (const std::string& name : *names) categoryFilter_->addItem(qt(name));
    const int index = current.isEmpty() ? 0 : categoryFilter_->findText(current);
    categoryFilter_->setCurrentIndex(index < 0 ? 0 : index);
}

void CasePage::showCount() {
    const cases::CaseQuery& q = model_->query();
    const bool filtered = !q.text.empty() || !q.category.empty() || q.method || q.from || q.to;
    if (!store_->library()) {
        count_->setText(QStringLiteral("案例库未打开"));
    } else if (model_->total() == 0 && !filtered) {
        count_->setText(QStringLiteral("还没有案例"));
        content_->setPlaceholderText(QStringLiteral("还没有案例：在排盘页按“保存为案例”（Ctrl+D）保存当前的盘。"));
    } else {
        count_->setText(filtered ? QStringLiteral("找到 %1 个案例").arg(model_->total())
                                 : QStringLiteral("共 %1 个案例").arg(model_->total()));
        content_->setPlaceholderText(QStringLiteral("选中一个案例，这里显示它的问题、断语和结果。"));
    }
}

void CasePage::showContent() {
    const std::vector<std::int64_t> ids = selectedIds();
    cases::CaseLibrary* library = store_->library();
    if (ids.size() != 1 || !library) {
        content_->setPlainText(ids.size() > 1 ? QStringLiteral("已选 %1 个案例。").arg(ids.size()) : QString());
        return;
    }
    const cases::Result<cases::CaseRecord> record = library->getCase(ids.front());
    content_->setPlainText(record ? caseContent(*record) : caseErrorText(QStringLiteral("读取案例"), record.error));
}

void CasePage::updateCommands() {
    const bool open = store_->library() != nullptr;
    const std::size_t selected = open ? selectedIds().size() : 0;
    openButton_->setEnabled(selected == 1);
    editButton_->setEnabled(selected == 1);
    deleteButton_->setEnabled(selected > 0);
    undoButton_->setEnabled(open && !deleted_.empty());
    exportSelectedButton_->setEnabled(selected > 0);
    exportAllButton_->setEnabled(open);
    importButton_->setEnabled(open && !store_->importing());
    for (QWidget* filter : {static_cast<QWidget*>(search_), static_cast<QWidget*>(categoryFilter_),
                            static_cast<QWidget*>(methodFilter_), static_cast<QWidget*>(dateFilter_)}) {
        filter->setEnabled(open);
    }
}

std::vector<std::int64_t> CasePage::selectedIds() const {
    QModelIndexList rows = view_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::int64_t> ids;
    for (const QModelIndex& index : rows) ids.push_back(model_->idAt(index.row()));
    return ids;
}

void CasePage::selectIds(const std::vector<std::int64_t>& ids) {
    QItemSelection selection;
    int first = -1;
    for (const std::int64_t id : ids) {
        const int row = model_->rowOf(id);
        if (row < 0) continue;
        selection.select(model_->index(row, 0), model_->index(row, CaseListModel::ColumnCount - 1));
        if (first < 0 || row < first) first = row;
    }
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first >= 0) {
        view_->selectionModel()->setCurrentIndex(model_->index(first, 0), QItemSelectionModel::NoUpdate);
        view_->scrollTo(model_->index(first, 0));
    }
}

QString CasePage::noticeText() const { return notice_->isHidden() ? QString() : noticeText_; }

void CasePage::showNotice(const QString& text, NoticeKind kind) {
    noticeText_ = text;
    notice_->setText(wrappable(text));
    notice_->setStyleSheet(kind == NoticeKind::Problem ? QStringLiteral("color: #b02818;")
                                                       : QStringLiteral("color: #24632e;"));
    notice_->setVisible(!text.isEmpty());
}

void CasePage::openSelected() {
    const std::vector<std::int64_t> ids = selectedIds();
    cases::CaseLibrary* library = store_->library();
    if (ids.size() != 1 || !library) return;
    const cases::Result<cases::CaseRecord> record = library->getCase(ids.front());
    if (!record) return showNotice(caseErrorText(QStringLiteral("打开案例"), record.error), NoticeKind::Problem);
    emit openRequested(*record);
}

void CasePage::editSelected() {
    const std::vector<std::int64_t> ids = selectedIds();
    cases::CaseLibrary* library = store_->library();
    if (ids.size() != 1 || !library) return;
    const cases::Result<cases::CaseRecord> record = library->getCase(ids.front());
    if (!record) return showNotice(caseErrorText(QStringLiteral("编辑案例"), record.error), NoticeKind::Problem);
    auto* form = new CaseForm(store_, *record, record->id, this);
    connect(form, &CaseForm::saved, this, [this, form] {
        showNotice(QStringLiteral("已修改案例“%1”。").arg(form->title()), NoticeKind::Information);
    });
    form->open();
}

void CasePage::deleteSelected() {
    const std::vector<std::int64_t> ids = selectedIds();
    cases::CaseLibrary* library = store_->library();
    if (ids.empty() || !library) return;
    const cases::Status removed = library->deleteCases(ids);
    if (!removed) return showNotice(caseErrorText(QStringLiteral("删除案例"), removed.error), NoticeKind::Problem);
    deleted_.push_back(ids);
    showNotice(QStringLiteral("已删除 %1 个案例。离开案例库之前，可以按“撤销删除”（Ctrl+Z）恢复。").arg(ids.size()),
               NoticeKind::Information);
    store_->noteChange();
}

void CasePage::undoDelete() {
    cases::CaseLibrary* library = store_->library();
    if (deleted_.empty() || !library) return;
    const std::vector<std::int64_t> ids = deleted_.back();
    const cases::Status restored = library->undoDelete(ids);
    if (!restored) return showNotice(caseErrorText(QStringLiteral("撤销删除"), restored.error), NoticeKind::Problem);
    deleted_.pop_back();
    store_->noteChange();
    selectIds(ids);
    showNotice(QStringLiteral("已恢复 %1 个案例。").arg(ids.size()), NoticeKind::Information);
}

QString CasePage::suggestedFolder() const {
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CasePage::exportSelected() {
    const std::vector<std::int64_t> ids = selectedIds();
    if (!ids.empty()) exportCases(ids, static_cast<int>(ids.size()));
}

void CasePage::exportAll() {
    cases::CaseLibrary* library = store_->library();
    if (!library) return;
    cases::CaseQuery everything;
    everything.limit = 1;
    const cases::Result<cases::CasePage> page = library->findCases(everything);
    if (!page) return showNotice(caseErrorText(QStringLiteral("导出案例"), page.error), NoticeKind::Problem);
    if (page->total == 0) return showNotice(QStringLiteral("还没有案例可以导出。"), NoticeKind::Information);
    exportCases({}, page->total);
}

void CasePage::exportCases(const std::vector<std::int64_t>& ids, int count) {
    cases::CaseLibrary* library = store_->library();
    if (!library) return;
    const QString name = QStringLiteral("案例-%1.json").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString path = chooseFile_(this, FileQuestion::Export, QDir(suggestedFolder()).filePath(name));
    if (path.isEmpty()) return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const cases::Status written = library->exportToFile(utf8Text(path), ids);
    if (!written) return showNotice(caseErrorText(QStringLiteral("导出案例"), written.error), NoticeKind::Problem);
    showNotice(QStringLiteral("已把 %1 个案例导出到 %2。").arg(count).arg(QDir::toNativeSeparators(path)),
               NoticeKind::Information);
}

bool CasePage::importing() const { return store_->importing(); }

// The file is read and its cases saved beside the window, which stays
// usable; a bar shows how far it has come.
void CasePage::importCases() {
    if (!store_->library() || store_->importing()) return;
    const QString path = chooseFile_(this, FileQuestion::Import, suggestedFolder());
    if (path.isEmpty()) return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const QPointer<CasePage> page(this);
    const bool started = store_->startImport(
        path,
        [page](int percent) {
            if (page) page->importProgress_->setValue(percent);
        },
        [page, path](const cases::Result<cases::ImportReport>& report) {
            if (page) page->importFinished(path, report);
        });
    if (!started) return;
    importProgress_->setValue(0);
    importProgress_->show();
    showNotice(QStringLiteral("正在从 %1 导入案例……").arg(QDir::toNativeSeparators(path)), NoticeKind::Information);
    updateCommands();
}

void CasePage::importFinished(const QString& path, const cases::Result<cases::ImportReport>& report) {
    importProgress_->hide();
    updateCommands();
    if (!report) {
        return showNotice(caseErrorText(QStringLiteral("导入案例"), report.error) +
                              QStringLiteral("\n文件里的案例一个也没有导入。"),
                          NoticeKind::Problem);
    }
    QString text = QStringLiteral("从 %1 导入：新增 %2 个案例，跳过 %3 个已有的案例（时间、方法和标题都相同）。")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(report->addedIds.size())
                       .arg(report->skippedTitles.size());
    if (!report->skippedTitles.empty()) {
        QStringList skipped;
        for (std::size_t i = 0; i < report->skippedTitles.size() && i < SkippedNamed; ++i) {
            skipped << qtText(report->skippedTitles[i]);
        }
        text += QStringLiteral("\n跳过的有：") + skipped.join(QStringLiteral("、")) +
                (report->skippedTitles.size() > SkippedNamed ? QStringLiteral("等") : QString());
    }
    store_->noteChange();
    selectIds(report->addedIds);
    showNotice(text, NoticeKind::Information);
}

}  // namespace qmpan
