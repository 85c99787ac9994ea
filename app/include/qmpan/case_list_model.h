#pragma once
// The rows of the case list: one search of the library, read a page at a
// time as the view scrolls down, so that a library of many thousands of
// cases opens as fast as a small one.

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "cases/case_types.h"

namespace cases {
class CaseLibrary;
}

namespace qmpan {

class CaseListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Title, Moment, Method, Category, Tags, OutcomeDate, Saved, ColumnCount };
    static constexpr int PageSize = 200;

    explicit CaseListModel(QObject* parent = nullptr);

    // Runs a search on `library` (nullptr: none, an empty list): the first
    // page now, the rest on demand. Returns the failure's text, empty on
    // success; a failed search leaves the list empty.
    QString search(const cases::CaseLibrary* library, const cases::CaseQuery& query);
    // Runs the same search again after a change, reading as many rows as
    // were there.
    QString reload();

    const cases::CaseLibrary* library() const { return library_; }
    const cases::CaseQuery& query() const { return query_; }
    int total() const { return total_; }
    const cases::CaseSummary& summaryAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    std::int64_t idAt(int row) const { return summaryAt(row).id; }
    int rowOf(std::int64_t id) const;  // -1 when not loaded

    // The columns the library can order by (标题, 起局时间 and 保存时间), and
    // the order of each; nullopt for the others.
    static std::optional<cases::CaseOrder> orderOf(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads the rows not yet read, a page at a time: every case the search
    // matches is then a row.
    void fetchAll();

signals:
    // Reading more rows failed; the text says why.
    void failed(const QString& text);

private:
    QString readRows(int limit);

    const cases::CaseLibrary* library_ = nullptr;
    cases::CaseQuery query_;
    std::vector<cases::CaseSummary> rows_;
    int total_ = 0;
};

}  // namespace qmpan
