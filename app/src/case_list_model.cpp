#include "qmpan/case_list_model.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cases/case_library.h"
#include "qmpan/case_store.h"
#include "qmpan/case_texts.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

constexpr std::array<const char*, CaseListModel::ColumnCount> Headers = {"标题", "起局时间", "方法", "分类",
                                                                         "标签", "结果日期", "保存时间"};

// The tooltip of a row: its question, shortened.
QString questionTip(const std::string& question) {
    constexpr int Longest = 200;
    const QString text = qt(question);
    return text.size() > Longest ? text.left(Longest) + QStringLiteral("…") : text;
}

}  // namespace

CaseListModel::CaseListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString CaseListModel::readRows(int limit) {
    beginResetModel();
    rows_.clear();
    total_ = 0;
    QString problem;
    if (library_) {
        cases::CaseQuery query = query_;
        query.offset = 0;
        query.limit = limit;
        cases::Result<cases::CasePage> page = library_->findCases(query);
        if (page) {
            rows_ = std::move(page->cases);
            total_ = page->total;
        } else {
            problem = caseErrorText(QStringLiteral("读取案例"), page.error);
        }
    }
    endResetModel();
    return problem;
}

QString CaseListModel::search(const cases::CaseLibrary* library, const cases::CaseQuery& query) {
    library_ = library;
    query_ = query;
    return readRows(PageSize);
}

QString CaseListModel::reload() {
    const int loaded = static_cast<int>(rows_.size());
    return readRows(std::max(PageSize, (loaded + PageSize - 1) / PageSize * PageSize));
}

int CaseListModel::rowOf(std::int64_t id) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [id](const cases::CaseSummary& s) { return s.id == id; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

std::optional<cases::CaseOrder> CaseListModel::orderOf(int column) {
    switch (column) {
        case Title: return cases::CaseOrder::Title;
        case Moment: return cases::CaseOrder::Moment;
        case Saved: return cases::CaseOrder::Saved;
        default: return std::nullopt;
    }
}

int CaseListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CaseListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CaseListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const cases::CaseSummary& s = summaryAt(index.row());
    if (role == Qt::ToolTipRole) return s.fault ? caseFaultText(*s.fault) : questionTip(s.question);
    if (role != Qt::DisplayRole) return {};
    // A stored moment or method this program cannot read is not shown as
    // some other one.
    if (s.fault && (index.column() == Moment || index.column() == Method)) return QStringLiteral("（无法读取）");
    switch (index.column()) {
        case Title: return qt(s.title);
        case Moment: return qt(cases::momentText(s.moment));
        case Method:
            return s.calendarMode == calendar::DefaultCalendarMode
                       ? qt(chart::methodText(s.method))
                       : qt(chart::methodText(s.method)) + QStringLiteral("（") + calendarModeText(s.calendarMode) +
                             QStringLiteral("）");
        case Category: return qt(s.category);
        case Tags: return tagsText(s.tags);
        case OutcomeDate: return qt(s.outcomeDate);
        case Saved: return qt(cases::localTimeText(s.created)).left(16);
        default: return {};
    }
}

QVariant CaseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return qt(Headers[static_cast<std::size_t>(section)]);
    if (role == Qt::ToolTipRole && orderOf(section)) return QStringLiteral("点击按此列排序");
    return {};
}

bool CaseListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && library_ && static_cast<int>(rows_.size()) < total_;
}

void CaseListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    cases::CaseQuery query = query_;
    query.offset = static_cast<int>(rows_.size());
    query.limit = PageSize;
    cases::Result<cases::CasePage> page = library_->findCases(query);
    if (!page) {
        total_ = static_cast<int>(rows_.size());  // no more tries until the next search
        emit failed(caseErrorText(QStringLiteral("读取案例"), page.error));
        return;
    }
    total_ = page->total;
    if (page->cases.empty()) {
        total_ = static_cast<int>(rows_.size());
        return;
    }
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page->cases.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page->cases.begin()), std::make_move_iterator(page->cases.end()));
    endInsertRows();
}

void CaseListModel::fetchAll() {
    while (canFetchMore({})) fetchMore({});
}

}  // namespace qmpan
