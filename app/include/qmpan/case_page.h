#pragma once
// The case library page (案例库): the saved cases newest first, a search box
// over their texts and tags, filters by category, method and date range, the
// chosen case's notes, and the commands open, edit, delete (undoable until
// the page is left), export and import.
//
// The page opens the library when it first comes to the front. A library
// that cannot be opened is said so on the page; the rest of the program is
// not affected.

#include <QDate>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "cases/case_types.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace qmpan {

class CaseListModel;
class CaseStore;

class CasePage : public QWidget {
    Q_OBJECT

public:
    enum class FileQuestion { Export, Import };
    // Asks for the file to export to or import from, starting at `suggested`
    // (a file or folder); empty when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, FileQuestion question, const QString& suggested)>;

    explicit CasePage(CaseStore* store, QWidget* parent = nullptr);

    // The file dialog, unless replaced (tests answer it themselves).
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The page comes to the front: opens the library if need be and reads
    // the list.
    void enter();
    // The page is left: the deletes made on it become final.
    void leave();

    CaseListModel* model() const { return model_; }
    QString noticeText() const;
    // An import is running (beside the window, which stays usable).
    bool importing() const;
    // The ids of the selected cases, in list order.
    std::vector<std::int64_t> selectedIds() const;

public slots:
    void openSelected();
    void editSelected();
    void deleteSelected();
    void undoDelete();
    void exportSelected();
    void exportAll();
    void importCases();

signals:
    // A case to show on the chart page.
    void openRequested(const cases::CaseRecord& record);

private:
    enum class NoticeKind { Information, Problem };

    QWidget* buildFilters();
    QWidget* buildCommands();
    cases::CaseQuery currentQuery() const;
    void runSearch();
    void reloadKeepingSelection();
    void reloadCategories();
    void showCount();
    void showContent();
    void updateCommands();
    void selectIds(const std::vector<std::int64_t>& ids);
    void showNotice(const QString& text, NoticeKind kind);
    void exportCases(const std::vector<std::int64_t>& ids, int count);
    void importFinished(const QString& path, const cases::Result<cases::ImportReport>& report);
    QString suggestedFolder() const;
    bool libraryReady();

    CaseStore* store_ = nullptr;
    CaseListModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* categoryFilter_ = nullptr;
    QComboBox* methodFilter_ = nullptr;
    QCheckBox* dateFilter_ = nullptr;
    QDateEdit* fromDate_ = nullptr;
    QDateEdit* toDate_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* notice_ = nullptr;
    QString noticeText_;  // as worded, without the breaks put in for the label
    QProgressBar* importProgress_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* exportSelectedButton_ = nullptr;
    QPushButton* exportAllButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QTimer* searchTimer_ = nullptr;

    int sortColumn_;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    std::vector<std::vector<std::int64_t>> deleted_;  // the deletes that can be undone, last on top
    bool commitPending_ = false;  // a final delete failed: leaving tries again
    bool active_ = false;  // the page is in front
    bool stale_ = true;    // the list must be read again when the page comes to the front
    bool storeNoticeShown_ = false;
    QString lastFolder_;
    FileChooser chooseFile_;
};

}  // namespace qmpan
