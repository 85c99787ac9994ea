#pragma once
// 择时: the dialog that finds the moments of a range of days whose chart
// meets the conditions chosen in its rows. The search runs off the GUI
// thread; the moments found are listed as they come, and a click on one asks
// the main window to draw its chart. The last conditions, method, step and
// limit are remembered between runs.

#include <QDate>
#include <QDialog>
#include <functional>
#include <vector>

#include "calendar/calendar_mode.h"
#include "chart/chart.h"
#include "place/rules.h"
#include "search/moment_search.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace qmpan {

class ClauseRow;
class SearchRunner;

class SearchDialog : public QDialog {
    Q_OBJECT

public:
    // The range starts as the 30 days from `today`.
    explicit SearchDialog(const QDate& today, QWidget* parent = nullptr);
    ~SearchDialog() override;

    // Where the calendar mode of each search comes from; the default mode
    // unless set.
    void setCalendarModeSource(std::function<calendar::CalendarMode()> source) { modeSource_ = std::move(source); }
    // Likewise the place and clock the moments are read by (the date
    // page's); Beijing time unless set. The dialog names them above its
    // conditions.
    void setRulesSource(std::function<place::TimeRules()> source);

    // The rows as a condition, and rows set from one.
    search::Condition condition() const;
    void setCondition(const search::Condition& condition);

    // What a search with the dialog's present choices would look for.
    search::SearchRequest request() const;

    bool isSearching() const;
    const std::vector<search::Hit>& hits() const { return hits_; }

public slots:
    void startSearch();   // 查找
    void showRules();     // names the rules of the source again, after they changed
    void cancelSearch();  // 停止

signals:
    void chartRequested(const calendar::CivilMoment& moment, chart::ChartMethod method);
    void searchFinished();

protected:
    // The dialog opens whole on its owner's screen.
    void showEvent(QShowEvent* event) override;
    // Closing the dialog stops its search.
    void hideEvent(QHideEvent* event) override;

private:
    ClauseRow* addRow();
    void removeRow(ClauseRow* row);
    void renumberRows();
    void addHit(const search::Hit& hit);
    void finish(bool moreExist, bool cancelled);
    void openHit(QTreeWidgetItem* item);
    void setSearching(bool searching);
    void loadSettings();
    void saveSettings() const;

    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* step_ = nullptr;
    QSpinBox* limit_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* rowsArea_ = nullptr;  // scrolls the rows
    QPushButton* addRow_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    SearchRunner* runner_ = nullptr;
    std::vector<search::Hit> hits_;
    calendar::CalendarMode hitsMode_ = calendar::DefaultCalendarMode;  // the calendar the hits were found on
    std::function<calendar::CalendarMode()> modeSource_;
    place::TimeRules hitsRules_;  // the rules the hits were found by
    std::function<place::TimeRules()> rulesSource_;
    QLabel* rules_ = nullptr;
};

}  // namespace qmpan
