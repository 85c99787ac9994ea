#include "qmpan/search_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "calendar/date_check.h"
#include "chart/methods.h"
#include "qmpan/case_texts.h"
#include "clause_row.h"
#include "qmpan/object_names.h"
#include "qmpan/program_settings.h"
#include "qmpan/screen_fit.h"
#include "search/clause_parser.h"
#include "search_runner.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

// The methods offered are the rows of the method table, each remembered by
// its name, and last the choice that looks with every method.
constexpr std::string_view AllMethodsKey = "all";

QString allMethodsCaption() { return QStringLiteral("全部"); }

// The method of a choice of the list, or nullopt for all of them.
std::optional<chart::ChartMethod> methodOfChoice(int index) {
    const auto rows = chart::methodRows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(index)].id;
}

// Days the range may hold before the search shows its progress bar.
constexpr qint64 QuickRangeDays = 366;

// QDate reckons every year by the Gregorian calendar, the engine the years
// before 1582-10-15 by the Julian one; the dialog keeps to the years both
// read alike.
const QDate FirstDay(1583, 1, 1);
const QDate LastDay(calendar::SupportedYears.last, 12, 31);

calendar::CivilDate civilDate(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QString momentText(const search::Hit& hit) {
    const calendar::CivilMoment& m = hit.moment;
    return QStringLiteral("%1-%2-%3 %4:%5 %6时")
        .arg(m.year, 4, 10, QLatin1Char('0'))
        .arg(m.month, 2, 10, QLatin1Char('0'))
        .arg(m.day, 2, 10, QLatin1Char('0'))
        .arg(m.hour, 2, 10, QLatin1Char('0'))
        .arg(m.minute, 2, 10, QLatin1Char('0'))
        .arg(qt(search::periodName(hit.period)));
}

// The condition rows: the area is as high as the first few of them, and at
// least one; the rows beyond scroll, so that however many conditions there
// are, the dialog keeps its room for the moments found.
class RowsArea : public QScrollArea {
public:
    static constexpr int RowsInSight = 4;

    RowsArea(const QVBoxLayout* rows, QWidget* parent) : QScrollArea(parent), rows_(rows) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }

    QSize sizeHint() const override { return sizeFor(RowsInSight); }
    QSize minimumSizeHint() const override { return sizeFor(1); }

private:
    // Room for the first `count` rows, and the rows' width with a scroll bar
    // beside them.
    QSize sizeFor(int count) const {
        int height = 0;
        const int shown = std::min(count, static_cast<int>(rows_->count()));
        for (int i = 0; i < shown; ++i) height += rows_->itemAt(i)->sizeHint().height();
        height += rows_->spacing() * std::max(0, shown - 1);
        const int width = widget() ? widget()->minimumSizeHint().width() : 0;
        return {width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), height + 2 * frameWidth()};
    }

    const QVBoxLayout* rows_;
};

// Rows of the results kept in sight.
constexpr int ResultsInSight = 7;

QDateEdit* makeDateEdit(QWidget* parent, names::Name name, const QDate& date) {
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(qt(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setDateRange(FirstDay, LastDay);
    return edit;
}

}  // namespace

SearchDialog::SearchDialog(const QDate& today, QWidget* parent)
    : QDialog(parent),
      runner_(new SearchRunner(this)),
      modeSource_([] { return calendar::DefaultCalendarMode; }),
      rulesSource_([] { return place::TimeRules{}; }) {
    setObjectName(qt(names::SearchDialog));
    setWindowTitle(QStringLiteral("择时 — 查找合乎条件的时辰"));
    setModal(false);

    from_ = makeDateEdit(this, names::SearchFrom, today);
    to_ = makeDateEdit(this, names::SearchTo, today.addDays(29));
    method_ = new QComboBox(this);
    method_->setObjectName(qt(names::SearchMethod));
    for (const chart::MethodRow& row : chart::methodRows()) method_->addItem(qt(row.name));
    method_->addItem(allMethodsCaption());
    step_ = new QComboBox(this);
    step_->setObjectName(qt(names::SearchStep));
    step_->addItems({QStringLiteral("每个时辰"), QStringLiteral("每小时")});
    step_->setToolTip(QStringLiteral("每个时辰：每两小时看一次，取时辰中的双数整点（子时 00:00，丑时 02:00……）"));
    limit_ = new QSpinBox(this);
    limit_->setObjectName(qt(names::SearchLimit));
    limit_->setRange(1, 1000);
    limit_->setValue(50);
    limit_->setToolTip(QStringLiteral("找到这么多个时辰就停下"));

    rules_ = new QLabel(this);
    rules_->setObjectName(qt(names::SearchRules));
    rules_->setWordWrap(true);
    rules_->setToolTip(QStringLiteral("时间基准、地点与子时换日在排盘页的日期下设置；找到的时刻是当地钟表上的时刻"));
    QPalette grey = rules_->palette();
    grey.setColor(QPalette::WindowText, QColor(110, 100, 90));
    rules_->setPalette(grey);
    showRules();

    auto* range = new QHBoxLayout();
    range->addWidget(new QLabel(QStringLiteral("日期"), this));
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("至"), this));
    range->addWidget(to_);
    range->addSpacing(8);
    range->addWidget(rules_, 1);
    auto* how = new QHBoxLayout();
    how->addWidget(new QLabel(QStringLiteral("方法"), this));
    how->addWidget(method_);
    how->addSpacing(8);
    how->addWidget(step_);
    how->addSpacing(8);
    how->addWidget(new QLabel(QStringLiteral("最多"), this));
    how->addWidget(limit_);
    how->addWidget(new QLabel(QStringLiteral("个"), this));
    how->addStretch(1);

    auto* rowsBox = new QWidget();
    rowsBox->setObjectName(qt(names::SearchRows));
    rows_ = new QVBoxLayout(rowsBox);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(4);
    rows_->setAlignment(Qt::AlignTop);
    auto* rowsArea = new RowsArea(rows_, this);
    rowsArea->setWidget(rowsBox);
    rowsArea_ = rowsArea;
    addRow_ = new QPushButton(QStringLiteral("添加条件"), this);
    addRow_->setObjectName(qt(names::SearchAddRow));
    start_ = new QPushButton(QStringLiteral("查找"), this);
    start_->setObjectName(qt(names::SearchStart));
    start_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("停止"), this);
    cancel_->setObjectName(qt(names::SearchStop));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(qt(names::SearchProgress));
    progress_->setRange(0, 100);
    progress_->hide();

    auto* commands = new QHBoxLayout();
    commands->addWidget(addRow_);
    commands->addStretch(1);
    commands->addWidget(progress_, 2);
    commands->addWidget(start_);
    commands->addWidget(cancel_);

    results_ = new QTreeWidget(this);
    results_->setObjectName(qt(names::SearchResults));
    results_->setHeaderLabels({QStringLiteral("时间"), QStringLiteral("方法"), QStringLiteral("局"), QStringLiteral("依据")});
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAlternatingRowColors(true);
    results_->header()->setStretchLastSection(true);
    results_->setToolTip(QStringLiteral("单击一行，在排盘页显示那一时的盘"));
    // However many conditions there are, a few moments stay in sight.
    results_->setMinimumHeight(results_->header()->sizeHint().height() +
                               ResultsInSight * (results_->fontMetrics().height() + 4) + 2 * results_->frameWidth());
    status_ = new QLabel(this);
    status_->setObjectName(qt(names::SearchStatus));
    status_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(how);
    layout->addWidget(new QLabel(QStringLiteral("条件（须全部满足）："), this));
    layout->addWidget(rowsArea);
    layout->addLayout(commands);
    layout->addWidget(results_, 1);
    layout->addWidget(status_);

    // A row added by hand is scrolled into sight once the rows have their
    // new places.
    connect(addRow_, &QPushButton::clicked, this, [this, rowsArea] {
        QPointer<ClauseRow> row = addRow();
        QTimer::singleShot(0, rowsArea, [rowsArea, row] {
            if (row) rowsArea->ensureWidgetVisible(row, 0, 0);
        });
    });
    connect(start_, &QPushButton::clicked, this, &SearchDialog::startSearch);
    connect(cancel_, &QPushButton::clicked, this, &SearchDialog::cancelSearch);
    connect(results_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { openHit(item); });
    connect(results_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openHit(item); });
    connect(runner_, &SearchRunner::hitFound, this, &SearchDialog::addHit);
    connect(runner_, &SearchRunner::progressed, progress_, &QProgressBar::setValue);
    connect(runner_, &SearchRunner::finished, this, &SearchDialog::finish);

    loadSettings();
    setSearching(false);
    status_->setText(QStringLiteral("选好日期与条件，按“查找”。"));
    resize(580, 470);
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
}

ClauseRow* SearchDialog::addRow() {
    auto* row = new ClauseRow(rows_->parentWidget());
    rows_->addWidget(row);
    row->show();
    connect(row, &ClauseRow::removeRequested, this, &SearchDialog::removeRow);
    renumberRows();
    return row;
}

void SearchDialog::removeRow(ClauseRow* row) {
    // The row asked from its own button: it goes once that click is over.
    rows_->removeWidget(row);
    row->hide();
    row->deleteLater();
    renumberRows();
}

// Rows are named 条件1, 条件2 … from the top; the only row cannot be removed.
void SearchDialog::renumberRows() {
    for (int i = 0; i < rows_->count(); ++i) {
        QWidget* row = rows_->itemAt(i)->widget();
        row->setObjectName(names::clauseRow(i + 1));
        if (auto* r = qobject_cast<ClauseRow*>(row)) r->setRemovable(rows_->count() > 1);
    }
    rowsArea_->updateGeometry();
}

search::Condition SearchDialog::condition() const {
    search::Condition condition;
    for (int i = 0; i < rows_->count(); ++i) {
        if (auto* row = qobject_cast<ClauseRow*>(rows_->itemAt(i)->widget())) condition.push_back(row->clause());
    }
    return condition;
}

void SearchDialog::setCondition(const search::Condition& condition) {
    while (rows_->count() > 0) {
        QWidget* row = rows_->itemAt(0)->widget();
        rows_->removeWidget(row);
        delete row;
    }
    for (const search::Clause& clause : condition) addRow()->setClause(clause);
    if (condition.empty()) addRow();
    renumberRows();
}

search::SearchRequest SearchDialog::request() const {
    search::SearchRequest r;
    r.from = civilDate(from_->date());
    r.to = civilDate(to_->date());
    r.step = step_->currentIndex() == 1 ? search::Step::OneHour : search::Step::TwoHours;
    const int m = method_->currentIndex();
    if (const auto method = methodOfChoice(m)) r.methods = {*method};
    r.mode = modeSource_();
    r.rules = rulesSource_();
    r.condition = condition();
    r.limit = limit_->value();
    return r;
}

bool SearchDialog::isSearching() const { return runner_->isRunning(); }

void SearchDialog::startSearch() {
    const search::SearchRequest r = request();
    results_->clear();
    hits_.clear();
    if (r.to < r.from) {
        status_->setText(QStringLiteral("结束日期早于开始日期，请重新选择。"));
        return;
    }
    saveSettings();
    hitsMode_ = r.mode;
    hitsRules_ = r.rules;
    showRules();
    progress_->setValue(0);
    progress_->setVisible(from_->date().daysTo(to_->date()) + 1 > QuickRangeDays);
    setSearching(true);
    status_->setText(QStringLiteral("正在查找……"));
    runner_->start(r);
}

void SearchDialog::cancelSearch() { runner_->cancel(); }

void SearchDialog::hideEvent(QHideEvent* event) {
    runner_->cancel();
    QDialog::hideEvent(event);
}

void SearchDialog::addHit(const search::Hit& hit) {
    auto* item = new QTreeWidgetItem(results_);
    item->setText(0, momentText(hit));
    item->setText(1, qt(chart::methodText(hit.method)));
    item->setText(2, qt(search::juText(hit.ju)));
    item->setText(3, qt(search::reasonText(hit.reasons)));
    item->setToolTip(3, item->text(3));
    item->setToolTip(2, QStringLiteral("值符%1 值使%2").arg(qt(search::starName(hit.dutyStar)),
                                                             qt(search::gateName(hit.dutyGate))));
    item->setData(0, Qt::UserRole, static_cast<int>(hits_.size()));
    hits_.push_back(hit);
    if (hits_.size() == 1) {
        for (int c = 0; c < 3; ++c) {
            results_->resizeColumnToContents(c);
            results_->setColumnWidth(c, results_->columnWidth(c) + results_->fontMetrics().averageCharWidth() * 2);
        }
    }
}

void SearchDialog::finish(bool moreExist, bool cancelled) {
    setSearching(false);
    progress_->hide();
    const int n = static_cast<int>(hits_.size());
    if (cancelled) {
        status_->setText(QStringLiteral("已停止。停止前找到 %1 个时辰。").arg(n));
    } else if (moreExist) {
        status_->setText(QStringLiteral("已列出前 %1 个时辰；范围内还有更多，可加条件、缩短日期或调高上限。").arg(n));
    } else if (n == 0) {
        status_->setText(QStringLiteral("所选日期内没有合乎全部条件的时辰。"));
    } else {
        status_->setText(QStringLiteral("共找到 %1 个时辰。单击一行即可看盘。").arg(n));
    }
    emit searchFinished();
}

void SearchDialog::openHit(QTreeWidgetItem* item) {
    if (!item) return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(hits_.size())) return;
    if (modeSource_() != hitsMode_) {
        status_->setText(QStringLiteral("历法已改为“%1”，这些时辰是按原来的历法找到的，请重新查找。")
                             .arg(calendarModeText(modeSource_())));
        return;
    }
    if (rulesSource_() != hitsRules_) {
        status_->setText(QStringLiteral("时间或地点的设置已改，这些时辰是按原来的设置找到的，请重新查找。"));
        return;
    }
    emit chartRequested(hits_[static_cast<std::size_t>(i)].moment, hits_[static_cast<std::size_t>(i)].method);
}

void SearchDialog::setRulesSource(std::function<place::TimeRules()> source) {
    rulesSource_ = std::move(source);
    showRules();
}

void SearchDialog::showRules() {
    const std::string rules = place::rulesText(rulesSource_());
    rules_->setText(QStringLiteral("按") + qt(rules.empty() ? place::timeBasisText(place::TimeBasis::Beijing) : rules));
}

void SearchDialog::setSearching(bool searching) {
    start_->setEnabled(!searching);
    cancel_->setEnabled(searching);
}

void SearchDialog::loadSettings() {
    const QString method = settings::searchMethod();
    const auto known = chart::methodFromName(method.toStdString());
    method_->setCurrentIndex(known ? static_cast<int>(*known) : method_->count() - 1);
    step_->setCurrentIndex(settings::searchStepHours() == 1 ? 1 : 0);
    limit_->setValue(settings::searchLimit());

    // Clauses stored by an older or a damaged settings file are skipped.
    search::Condition condition;
    for (const QString& t : settings::searchClauses()) {
        const search::ParsedClause parsed = search::parseClause(t.toStdString());
        if (parsed.clause) condition.push_back(*parsed.clause);
    }
    if (condition.empty()) {
        // A first example: 开门 and 值符 in 坤, 坤 not void, no 伏吟.
        for (const char* t : {"开门@坤", "值符@坤", "not 空@坤", "no 伏吟"}) condition.push_back(*search::parseClause(t).clause);
    }
    setCondition(condition);
}

void SearchDialog::saveSettings() const {
    const auto method = methodOfChoice(method_->currentIndex());
    settings::setSearchMethod(qt(method ? chart::methodText(*method) : AllMethodsKey));
    settings::setSearchStepHours(step_->currentIndex() == 1 ? 1 : 2);
    settings::setSearchLimit(limit_->value());
    QStringList clauses;
    for (const search::Clause& c : condition()) clauses << qt(search::clauseText(c));
    settings::setSearchClauses(clauses);
}

}  // namespace qmpan
