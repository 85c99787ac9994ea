// The case library as the user meets it: 保存为案例 on the chart page, the
// 案例库 page with its search and filters, opening, editing, deleting and
// undoing, export and import, and libraries that are damaged or cannot be
// opened. Every test works on a library file of its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "chart/chart.h"
#include "gui_test_support.h"
#include "place/cities.h"
#include "place/zone.h"
#include "qmpan/case_difference_window.h"
#include "qmpan/case_form.h"
#include "qmpan/case_list_model.h"
#include "qmpan/case_page.h"
#include "qmpan/case_store.h"
#include "qmpan/chart_page.h"
#include "qmpan/main_window.h"
#include "qmpan/moment_step.h"
#include "qmpan/place_control.h"
#include "qmpan/program_start.h"
#include "qmpan/splash_window.h"

namespace {

using namespace qmpan::testing;
using calendar::CalendarMode;
using calendar::CivilMoment;
using chart::ChartMethod;
using FileQuestion = qmpan::CasePage::FileQuestion;

cases::CaseDraft draft(const std::string& title, CivilMoment moment = {2024, 3, 5, 14, 7},
                       ChartMethod method = ChartMethod::ChaiBu) {
    cases::CaseDraft d;
    d.title = title;
    d.moment = moment;
    d.method = method;
    return d;
}

// A top-level window of type T with this name that is shown, or nullptr.
template <class T>
T* shownWindow(names::Name name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == qs(name) && widget->isVisible()) return qobject_cast<T*>(widget);
    }
    return nullptr;
}

// Closes the message boxes and forms a test left open.
void closeLooseWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) || qobject_cast<qmpan::CaseForm*>(widget)) widget->close();
    }
}

// Runs one statement on a library file with SQLite itself, the values bound
// as texts; gives the first column of the first row ("" for none, "error: …"
// when SQLite refuses).
std::string sqlOnFile(const QString& path, const char* sql, const std::vector<std::string>& values = {}) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("error: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        } else if (step != SQLITE_DONE) {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
    } else {
        result = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Rows of the raw table, deleted or not: what is really in the file.
int rowsInFile(const QString& path) {
    const std::string rows = sqlOnFile(path, "SELECT count(*) FROM cases");
    return rows.empty() || rows.starts_with("error") ? -1 : std::stoi(rows);
}

class CaseLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { openWindow(folder.filePath(QStringLiteral("cases.sqlite"))); }

    void TearDown() override {
        closeLooseWindows();
        if (window) window->close();
        window.reset();
    }

    void openWindow(const QString& libraryPath) {
        path = libraryPath;
        window = std::make_unique<qmpan::MainWindow>();
        window->setCaseLibraryPath(path);
        window->casePage()->setFileChooser([this](QWidget*, FileQuestion question, const QString& suggested) {
            questions.push_back({question, suggested});
            return answer;
        });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The window's own library, opened as the page would open it.
    cases::CaseLibrary& library() {
        EXPECT_TRUE(window->caseStore()->open()) << window->caseStore()->problem().toStdString();
        return *window->caseStore()->library();
    }
    std::int64_t add(const cases::CaseDraft& d) {
        const cases::Result<std::int64_t> id = library().addCase(d);
        EXPECT_TRUE(id) << id.error.message;
        window->caseStore()->noteChange();
        return id ? *id : 0;
    }

    void draw(const CivilMoment& m, ChartMethod method = ChartMethod::ChaiBu) {
        setBoxes(window.get(), QString::number(m.year), QString::number(m.month), QString::number(m.day),
                 QString::number(m.hour), QString::number(m.minute));
        press(window.get(), qmpan::methodButtonName(method));
    }
    void key(QKeyCombination keys, QWidget* target = nullptr) {
        QTest::keySequence(target ? target : window.get(), QKeySequence(keys));
    }

    QTabWidget* inner() const { return named<QTabWidget>(window.get(), names::InnerTabs); }
    qmpan::CasePage* page() const { return window->casePage(); }
    qmpan::CaseListModel* model() const { return page()->model(); }
    QTableView* list() const { return named<QTableView>(window.get(), names::CaseList); }
    std::string notice() const { return page()->noticeText().toStdString(); }
    std::string status() const { return window->statusBar()->currentMessage().toStdString(); }

    std::vector<std::string> listedTitles() const {
        std::vector<std::string> titles;
        for (int row = 0; row < model()->rowCount(); ++row) {
            titles.push_back(model()->index(row, qmpan::CaseListModel::Title).data().toString().toStdString());
        }
        return titles;
    }
    void select(const std::vector<int>& rows) {
        list()->clearSelection();
        for (int row : rows) {
            list()->selectionModel()->select(model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Waits for the import a press started, which runs beside the window.
    void waitForImport() {
        for (int i = 0; i < 2000 && page()->importing(); ++i) QTest::qWait(10);
        EXPECT_FALSE(page()->importing());
    }
    void search(const QString& text) {
        QLineEdit* box = named<QLineEdit>(window.get(), names::CaseSearch);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<qmpan::MainWindow> window;
    struct Question {
        FileQuestion question;
        QString suggested;
    };
    std::vector<Question> questions;
    QString answer;  // what the file chooser answers
};

TEST_F(CaseLibraryTest, SavingTheChartOnScreenAddsItToTheList) {
    // Before the first chart there is nothing to save.
    key(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(shownWindow<qmpan::CaseForm>(names::CaseForm), nullptr);
    EXPECT_NE(status().find("先排出一个盘"), std::string::npos) << status();

    const CivilMoment moment{2024, 3, 5, 14, 7};
    draw(moment);
    key(Qt::CTRL | Qt::Key_D);
    QPointer<qmpan::CaseForm> form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(labelText(form, names::CaseFormChart), "拆补 2024-03-05 14:07（天文精确）");

    // A form that cannot be saved stays open and says why.
    press(form, names::CaseFormSave);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->problemText().toStdString(), "请填写标题。");
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("问今年财运"));
    named<QLineEdit>(form, names::CaseOutcomeDate)->setText(QStringLiteral("2024-13-01"));
    press(form, names::CaseFormSave);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_NE(form->problemText().indexOf(QStringLiteral("结果日期")), -1) << form->problemText().toStdString();
    EXPECT_EQ(library().findCases({})->total, 0);

    named<QLineEdit>(form, names::CaseOutcomeDate)->setText(QStringLiteral("2024-05-01"));
    named<QComboBox>(form, names::CaseCategory)->setCurrentText(QStringLiteral("合伙"));  // not yet in the list
    named<QPlainTextEdit>(form, names::CaseQuestion)->setPlainText(QStringLiteral("今年财运如何"));
    named<QPlainTextEdit>(form, names::CaseReading)->setPlainText(QStringLiteral("生门临财，可求"));
    named<QPlainTextEdit>(form, names::CaseOutcome)->setPlainText(QStringLiteral("秋后进账"));
    named<QLineEdit>(form, names::CaseTags)->setText(QStringLiteral("财运，年运 流年、财运"));
    press(form, names::CaseFormSave);
    QApplication::processEvents();
    EXPECT_FALSE(form && form->isVisible());
    EXPECT_NE(status().find("问今年财运"), std::string::npos) << status();

    window->showCasePage();
    EXPECT_EQ(inner()->currentWidget(), static_cast<QWidget*>(page()));
    ASSERT_EQ(listedTitles(), std::vector<std::string>{"问今年财运"});
    const auto cell = [&](int column) { return model()->index(0, column).data().toString().toStdString(); };
    EXPECT_EQ(cell(qmpan::CaseListModel::Moment), "2024-03-05 14:07");
    EXPECT_EQ(cell(qmpan::CaseListModel::Method), "拆补");
    EXPECT_EQ(cell(qmpan::CaseListModel::Category), "合伙");
    EXPECT_EQ(cell(qmpan::CaseListModel::Tags), "财运，年运，流年");
    EXPECT_EQ(cell(qmpan::CaseListModel::OutcomeDate), "2024-05-01");
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "共 1 个案例");

    const cases::CaseRecord stored = *library().getCase(model()->idAt(0));
    EXPECT_EQ(stored.moment, moment);
    EXPECT_EQ(stored.method, ChartMethod::ChaiBu);
    EXPECT_EQ(stored.calendarMode, CalendarMode::Astronomical);
    EXPECT_EQ(stored.question, "今年财运如何");
    EXPECT_EQ(stored.reading, "生门临财，可求");
    EXPECT_EQ(stored.outcome, "秋后进账");
    EXPECT_EQ(stored.tags, (std::vector<std::string>{"财运", "年运", "流年"}));
    EXPECT_EQ(stored.chartJson, cases::chartJsonOf(chart::computeChart({moment, ChartMethod::ChaiBu})));
    const std::vector<std::string> categories = *library().categories();
    EXPECT_NE(std::find(categories.begin(), categories.end(), "合伙"), categories.end());

    // The chosen case's notes are shown under the list.
    select({0});
    const QString content = named<QPlainTextEdit>(window.get(), names::CaseContent)->toPlainText();
    for (const char* text : {"问今年财运", "今年财运如何", "生门临财，可求", "结果（2024-05-01）", "秋后进账"}) {
        EXPECT_NE(content.indexOf(QString::fromUtf8(text)), -1) << text;
    }

    // The chart page's own button saves as Ctrl+D does; the formula calendar
    // goes with the case.
    window->setCalendarMode(CalendarMode::Formula);
    draw({1987, 11, 23, 5, 40}, ChartMethod::YinPan);
    press(window.get(), names::SaveCaseButton);
    form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(labelText(form, names::CaseFormChart), "阴盘 1987-11-23 05:40（经典公式）");
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("寻失物"));
    press(form, names::CaseFormSave);
    window->showCasePage();
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"寻失物", "问今年财运"}));
    EXPECT_EQ(library().getCase(model()->idAt(0))->calendarMode, CalendarMode::Formula);
}

TEST_F(CaseLibraryTest, SearchAndFiltersNarrowTheList) {
    cases::CaseDraft wealth = draft("问今年财运", {2024, 3, 5, 14, 7});
    wealth.question = "今年财运如何";
    wealth.category = "求财";
    cases::CaseDraft marriage = draft("问婚期", {2023, 6, 1, 9, 0}, ChartMethod::YinPan);
    marriage.reading = "财星不现，婚期尚远";
    marriage.category = "婚姻";
    cases::CaseDraft travel = draft("出行", {1990, 1, 1, 8, 0}, ChartMethod::TianYi);
    travel.tags = {"远行"};
    travel.outcome = "顺利到达";
    cases::CaseDraft tagged = draft("问生意", {2010, 7, 7, 12, 0}, ChartMethod::YinPan);
    tagged.tags = {"财运"};
    for (const cases::CaseDraft& d : {wealth, marriage, travel, tagged}) add(d);

    window->showCasePage();
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"问生意", "出行", "问婚期", "问今年财运"}));
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "共 4 个案例");

    QComboBox* category = named<QComboBox>(window.get(), names::CaseCategoryFilter);
    QComboBox* method = named<QComboBox>(window.get(), names::CaseMethodFilter);
    for (const char* name : {"置闰", "茅山"}) EXPECT_GE(method->findText(QString::fromUtf8(name)), 0) << name;
    QCheckBox* dates = named<QCheckBox>(window.get(), names::CaseDateFilter);
    const auto choose = [](QComboBox* box, const char* text) {
        const int index = box->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    const struct {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> titles;
    } steps[] = {
        {"two-character word in a question or a tag", [&] { search(QStringLiteral("财运")); }, {"问生意", "问今年财运"}},
        {"word in a reading", [&] { search(QStringLiteral("财星")); }, {"问婚期"}},
        {"word in an outcome", [&] { search(QStringLiteral("顺利")); }, {"出行"}},
        {"tag", [&] { search(QStringLiteral("远行")); }, {"出行"}},
        {"one character", [&] { search(QStringLiteral("财")); }, {"问生意", "问婚期", "问今年财运"}},
        {"every word must occur", [&] { search(QStringLiteral("财运 今年")); }, {"问今年财运"}},
        {"no match", [&] { search(QStringLiteral("官司")); }, {}},
        {"category", [&] { search({}); choose(category, "婚姻"); }, {"问婚期"}},
        {"method", [&] { choose(category, "全部分类"); choose(method, "阴盘"); }, {"问生意", "问婚期"}},
        {"method and words", [&] { search(QStringLiteral("财运")); }, {"问生意"}},
        {"date range",
         [&] {
             search({});
             choose(method, "全部方法");
             named<QDateEdit>(window.get(), names::CaseFromDate)->setDate(QDate(2010, 7, 7));
             named<QDateEdit>(window.get(), names::CaseToDate)->setDate(QDate(2023, 6, 1));
             dates->setChecked(true);
         },
         {"问生意", "问婚期"}},
        {"date range off", [&] { dates->setChecked(false); }, {"问生意", "出行", "问婚期", "问今年财运"}},
    };
    for (const auto& step : steps) {
        step.set();
        EXPECT_EQ(listedTitles(), step.titles) << step.name;
    }

    search(QStringLiteral("财运"));
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "找到 2 个案例");
    search({});

    // The list orders by the moment or the title on a click of their header.
    QHeaderView* header = list()->horizontalHeader();
    header->setSortIndicator(qmpan::CaseListModel::Moment, Qt::AscendingOrder);
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"出行", "问生意", "问婚期", "问今年财运"}));
    header->setSortIndicator(qmpan::CaseListModel::Category, Qt::AscendingOrder);  // not an order of the library
    EXPECT_EQ(header->sortIndicatorSection(), qmpan::CaseListModel::Moment);
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"出行", "问生意", "问婚期", "问今年财运"}));
}

TEST_F(CaseLibraryTest, ALargeLibraryIsReadAPageAtATime) {
    // 450 cases in one import, as a copy of one case under many titles.
    add(draft("样例"));
    nlohmann::json document = nlohmann::json::parse(*library().exportJson());
    const nlohmann::json one = document["cases"][0];
    document["cases"] = nlohmann::json::array();
    for (int n = 0; n < 450; ++n) {
        nlohmann::json c = one;
        c["title"] = "案例" + std::to_string(n);
        document["cases"].push_back(c);
    }
    ASSERT_TRUE(library().importJson(document.dump()));
    window->caseStore()->noteChange();

    window->showCasePage();
    EXPECT_EQ(model()->total(), 451);
    EXPECT_EQ(model()->rowCount(), qmpan::CaseListModel::PageSize);
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "共 451 个案例");
    // Scrolling to the end reads the next page, and so on to the last.
    list()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(model()->rowCount(), 2 * qmpan::CaseListModel::PageSize);
    while (model()->canFetchMore({})) model()->fetchMore({});
    EXPECT_EQ(model()->rowCount(), 451);
}

TEST_F(CaseLibraryTest, OpeningACaseDrawsItsChartAndStepsOnFromIt) {
    const CivilMoment moment{1987, 11, 23, 5, 40};
    cases::CaseDraft d = draft("寻失物", moment, ChartMethod::YinPan);
    d.calendarMode = CalendarMode::Formula;
    add(d);
    add(draft("问今年财运"));

    window->showCasePage();
    select({1});
    press(window.get(), names::OpenCaseButton);
    EXPECT_EQ(inner()->currentWidget(), static_cast<QWidget*>(window->chartPage()));
    expectPageShows(window.get(), chart::computeChart({moment, ChartMethod::YinPan, CalendarMode::Formula}));
    // The 历法 menu follows the case.
    EXPECT_EQ(window->calendarMode(), CalendarMode::Formula);
    EXPECT_NE(status().find("与保存时的盘相同"), std::string::npos) << status();
    EXPECT_EQ(window->caseDifferenceWindow(), nullptr);
    EXPECT_EQ(boxText(window.get(), names::YearBox), QStringLiteral("1987"));

    key(Qt::Key_Right);
    expectPageShows(window.get(),
                    chart::computeChart({qmpan::stepByHours(moment, 2), ChartMethod::YinPan, CalendarMode::Formula}));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    expectPageShows(window.get(),
                    chart::computeChart({qmpan::stepByHours(moment, -2), ChartMethod::YinPan, CalendarMode::Formula}));

    // Enter on the list opens the current case as well.
    window->showCasePage();
    select({0});
    list()->setCurrentIndex(model()->index(0, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(inner()->currentWidget(), static_cast<QWidget*>(window->chartPage()));
    expectPageShows(window.get(), chart::computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu}));
    EXPECT_EQ(window->calendarMode(), CalendarMode::Astronomical);
}

// A case keeps the place and clock of the chart it was saved from: the form
// and the notes name them, opening it draws its chart by them and sets the
// date page's place row to them, so the steps from it keep them.
TEST_F(CaseLibraryTest, ACaseKeepsThePlaceAndClockItWasChartedBy) {
    if (!place::zoneExists("Asia/Shanghai")) GTEST_SKIP() << "this build has no time-zone data";
    auto* row = window->findChild<qmpan::PlaceControl*>();
    ASSERT_TRUE(row);
    QComboBox* basis = named<QComboBox>(window.get(), "时间基准");
    QComboBox* dayChange = named<QComboBox>(window.get(), "子时换日");
    basis->setCurrentIndex(3);  // 真太阳时
    ASSERT_TRUE(row->chooseCity(QStringLiteral("乌鲁木齐")));
    dayChange->setCurrentIndex(1);  // 0点换日
    place::TimeRules urumqi;
    urumqi.basis = place::TimeBasis::True;
    urumqi.place = place::placeOf(*place::cityNamed("乌鲁木齐"));
    urumqi.dayChange = calendar::DayChange::AtMidnight;
    ASSERT_EQ(row->rules(), urumqi);

    const CivilMoment moment{2024, 3, 5, 23, 30};
    const auto chartBy = [](const CivilMoment& m, const place::TimeRules& rules) {
        return chart::computeChart({m, ChartMethod::ChaiBu, CalendarMode::Astronomical, rules});
    };
    // The chart as the page shows it: the date line names a basis other
    // than Beijing time.
    const auto shownAs = [](chart::Chart c) {
        if (!c.header.timeLine.empty()) {
            c.header.civilDateLine += " · " + std::string(place::timeBasisText(c.header.rules.basis));
        }
        return c;
    };
    draw(moment);
    key(Qt::CTRL | Qt::Key_D);
    QPointer<qmpan::CaseForm> form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(labelText(form, names::CaseFormRules), "真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日");
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("西域"));
    press(form, names::CaseFormSave);
    QApplication::processEvents();
    ASSERT_FALSE(form && form->isVisible());

    // Back to Beijing time, and a Beijing case beside it.
    basis->setCurrentIndex(0);
    dayChange->setCurrentIndex(0);
    draw(moment);
    press(window.get(), names::SaveCaseButton);
    form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form) << status();
    EXPECT_EQ(form->findChild<QLabel*>(qs(names::CaseFormRules)), nullptr);
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("京城"));
    press(form, names::CaseFormSave);
    QApplication::processEvents();

    window->showCasePage();
    ASSERT_EQ(listedTitles(), (std::vector<std::string>{"京城", "西域"}));
    const cases::CaseRecord stored = *library().getCase(model()->idAt(1));
    EXPECT_EQ(stored.rules, urumqi);
    EXPECT_EQ(stored.chartJson, cases::chartJsonOf(chartBy(moment, urumqi)));
    EXPECT_EQ(library().getCase(model()->idAt(0))->rules, place::TimeRules{});
    select({1});
    EXPECT_NE(named<QPlainTextEdit>(window.get(), names::CaseContent)
                  ->toPlainText()
                  .indexOf(QStringLiteral("时间：真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日")),
              -1);
    select({0});
    EXPECT_EQ(named<QPlainTextEdit>(window.get(), names::CaseContent)->toPlainText().indexOf(QStringLiteral("时间：")), -1);

    select({1});
    press(window.get(), names::OpenCaseButton);
    expectPageShows(window.get(), shownAs(chartBy(moment, urumqi)));
    EXPECT_NE(status().find("真太阳时 · 乌鲁木齐"), std::string::npos) << status();
    EXPECT_NE(status().find("与保存时的盘相同"), std::string::npos) << status();
    EXPECT_EQ(row->rules(), urumqi);
    EXPECT_EQ(basis->currentIndex(), 3);
    EXPECT_EQ(dayChange->currentIndex(), 1);
    EXPECT_EQ(named<QLineEdit>(window.get(), "城市")->text(), QStringLiteral("乌鲁木齐"));
    window->activateWindow();  // the forms had the keys
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    key(Qt::Key_Right);
    expectPageShows(window.get(), shownAs(chartBy(qmpan::stepByHours(moment, 2), urumqi)));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    expectPageShows(window.get(), shownAs(chartBy(qmpan::stepByHours(moment, -2), urumqi)));

    // The Beijing case puts the row back to Beijing time; the city it had
    // stays picked, unread.
    window->showCasePage();
    select({0});
    press(window.get(), names::OpenCaseButton);
    expectPageShows(window.get(), chartBy(moment, {}));
    EXPECT_TRUE(row->rules().isDefault());
    EXPECT_EQ(basis->currentIndex(), 0);
    EXPECT_EQ(named<QLineEdit>(window.get(), "城市")->text(), QStringLiteral("乌鲁木齐"));
}

TEST_F(CaseLibraryTest, AStoredChartThatDiffersIsReportedFieldByField) {
    const CivilMoment moment{2024, 3, 5, 14, 7};
    const std::int64_t id = add(draft("问今年财运", moment));
    const chart::Chart now = chart::computeChart({moment, ChartMethod::ChaiBu});
    // The chart as an older engine might have stored it.
    nlohmann::ordered_json stored = nlohmann::ordered_json::parse(library().getCase(id)->chartJson);
    const std::string star = stored["palaces"]["坎"]["star"];
    stored["header"]["juLine"] = "阳遁九局";
    stored["palaces"]["坎"]["star"] = star == "天禽" ? "天心" : "天禽";
    ASSERT_EQ(
        sqlOnFile(path, "UPDATE case_charts SET chart_json = ? WHERE case_id = ?", {stored.dump(), std::to_string(id)}),
        "");

    window->showCasePage();
    select({0});
    press(window.get(), names::OpenCaseButton);
    // The chart shown is the one computed now.
    expectPageShows(window.get(), now);
    EXPECT_NE(status().find("2 处不同"), std::string::npos) << status();
    EXPECT_NE(status().find("/header/juLine"), std::string::npos) << status();
    EXPECT_NE(status().find("/palaces/坎/star"), std::string::npos) << status();

    qmpan::CaseDifferenceWindow* notice = window->caseDifferenceWindow();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    QTableWidget* table = named<QTableWidget>(notice, names::CaseDifferenceTable);
    ASSERT_EQ(table->rowCount(), 2);
    const auto cell = [&](int row, int column) { return table->item(row, column)->text().toStdString(); };
    EXPECT_EQ(cell(0, 0), "/header/juLine");
    EXPECT_EQ(cell(0, 1), "\"阳遁九局\"");
    EXPECT_EQ(cell(0, 2), "\"" + now.header.juLine + "\"");
    EXPECT_EQ(cell(1, 0), "/palaces/坎/star");
    EXPECT_EQ(cell(1, 2), "\"" + star + "\"");
    EXPECT_NE(labelText(notice, names::CaseDifferenceSummary).find("问今年财运"), std::string::npos);
}

TEST_F(CaseLibraryTest, ADeleteCanBeUndoneUntilThePageIsLeft) {
    for (const char* title : {"一", "二", "三", "四"}) add(draft(title));
    window->showCasePage();
    ASSERT_EQ(listedTitles(), (std::vector<std::string>{"四", "三", "二", "一"}));

    QPushButton* undo = named<QPushButton>(window.get(), names::UndoDeleteButton);
    EXPECT_FALSE(undo->isEnabled());
    select({1, 2});
    press(window.get(), names::DeleteCaseButton);
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"四", "一"}));
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "共 2 个案例");
    EXPECT_NE(notice().find("已删除 2 个案例"), std::string::npos) << notice();
    // The Delete key deletes too; undo brings back the last delete first.
    select({0});
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"一"}));
    ASSERT_TRUE(undo->isEnabled());
    key(Qt::CTRL | Qt::Key_Z, list());
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"四", "一"}));
    press(window.get(), names::UndoDeleteButton);
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"四", "三", "二", "一"}));
    EXPECT_EQ(page()->selectedIds().size(), 2u);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(rowsInFile(path), 4);

    // Leaving the page makes a delete final.
    select({0});
    press(window.get(), names::DeleteCaseButton);
    EXPECT_EQ(rowsInFile(path), 4);  // still undoable, so still in the file
    inner()->setCurrentIndex(0);
    EXPECT_EQ(rowsInFile(path), 3);
    window->showCasePage();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"三", "二", "一"}));

    // So does closing the program.
    select({0});
    press(window.get(), names::DeleteCaseButton);
    window->close();
    EXPECT_EQ(rowsInFile(path), 2);
}

TEST_F(CaseLibraryTest, EditingChangesTheNotesAndKeepsTheChart) {
    cases::CaseDraft d = draft("问今年财运");
    d.tags = {"财运"};
    const std::int64_t id = add(d);
    const std::string chartBefore = library().getCase(id)->chartJson;
    window->showCasePage();
    select({0});
    press(window.get(), names::EditCaseButton);
    QPointer<qmpan::CaseForm> form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("编辑案例"));
    EXPECT_EQ(named<QLineEdit>(form, names::CaseTitle)->text(), QStringLiteral("问今年财运"));
    EXPECT_EQ(named<QLineEdit>(form, names::CaseTags)->text(), QStringLiteral("财运"));
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("问明年财运"));
    named<QPlainTextEdit>(form, names::CaseOutcome)->setPlainText(QStringLiteral("应验"));
    press(form, names::CaseFormSave);
    EXPECT_EQ(listedTitles(), std::vector<std::string>{"问明年财运"});
    const cases::CaseRecord after = *library().getCase(id);
    EXPECT_EQ(after.outcome, "应验");
    EXPECT_EQ(after.chartJson, chartBefore);
    EXPECT_EQ(page()->selectedIds(), std::vector<std::int64_t>{id});
    EXPECT_NE(notice().find("已修改"), std::string::npos) << notice();
}

TEST_F(CaseLibraryTest, ExportAndImportRoundTripReportAddedAndSkipped) {
    for (const char* title : {"一", "二", "三"}) add(draft(title));
    window->showCasePage();

    // Nothing chosen: nothing written.
    answer.clear();
    press(window.get(), names::ExportAllButton);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].question, FileQuestion::Export);
    EXPECT_TRUE(questions[0].suggested.endsWith(QStringLiteral(".json")));

    const auto casesIn = [](const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return std::vector<std::string>{"<unreadable>"};
        const nlohmann::json document = nlohmann::json::parse(f.readAll().toStdString());
        std::vector<std::string> titles;
        for (const auto& c : document["cases"]) titles.push_back(c["title"]);
        return titles;
    };
    answer = folder.filePath(QStringLiteral("selected.json"));
    select({0, 2});
    press(window.get(), names::ExportSelectedButton);
    EXPECT_EQ(casesIn(answer), (std::vector<std::string>{"一", "三"}));
    EXPECT_NE(notice().find("已把 2 个案例导出到"), std::string::npos) << notice();

    const QString all = folder.filePath(QStringLiteral("all.json"));
    answer = all;
    press(window.get(), names::ExportAllButton);
    EXPECT_EQ(casesIn(all), (std::vector<std::string>{"一", "二", "三"}));

    // One case gone for good, then the file imported again.
    select({1});
    press(window.get(), names::DeleteCaseButton);
    inner()->setCurrentIndex(0);
    window->showCasePage();
    EXPECT_EQ(listedTitles(), (std::vector<std::string>{"三", "一"}));
    press(window.get(), names::ImportButton);
    waitForImport();
    EXPECT_EQ(questions.back().question, FileQuestion::Import);
    EXPECT_NE(notice().find("新增 1 个案例，跳过 2 个"), std::string::npos) << notice();
    EXPECT_NE(notice().find("跳过的有：一、三"), std::string::npos) << notice();
    EXPECT_EQ(model()->total(), 3);
    press(window.get(), names::ImportButton);
    waitForImport();
    EXPECT_NE(notice().find("新增 0 个案例，跳过 3 个"), std::string::npos) << notice();

    // A file with a fault is refused whole, and says so.
    answer = folder.filePath(QStringLiteral("broken.json"));
    {
        QFile broken(answer);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("{\"format\": \"qmpan-cases\", \"version\": 1, \"cases\": [");
    }
    press(window.get(), names::ImportButton);
    waitForImport();
    EXPECT_NE(notice().find("导入案例失败"), std::string::npos) << notice();
    EXPECT_NE(notice().find("一个也没有导入"), std::string::npos) << notice();
    EXPECT_EQ(model()->total(), 3);

    // The menu's export asks for a file as the page's button does.
    const std::size_t asked = questions.size();
    answer.clear();
    QMenu* menu = window->menuBar()->findChild<QMenu*>(qs(names::CaseMenu));
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(qs(names::ExportAllCasesAction))->trigger();
    EXPECT_EQ(questions.size(), asked + 1);
}

// Whatever fails, the user reads why in Chinese, with the details that help:
// which case of a file and which field, the limit, the path.
TEST_F(CaseLibraryTest, FailuresAreToldInChinese) {
    // English sentences of the library's own account must not reach the user.
    const auto expectChinese = [](const std::string& text) {
        for (const char* english :
             {"failed", "must be", "case 1", "case 2", "not valid", "is missing", "no such", "the file", "cannot"}) {
            EXPECT_EQ(text.find(english), std::string::npos) << english << " in: " << text;
        }
    };
    add(draft("已有"));
    window->showCasePage();
    const std::string json = R"({"format": "qmpan-cases", "version": 1, "cases": [)";
    const struct {
        std::string text;
        const char* said;
    } files[] = {
        {json + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "好"},
                   {"moment": "2023-02-29 10:00", "method": "拆补", "title": "t"}]})",
         "文件中第 2 个案例：起局时间“2023-02-29 10:00”无效：这个月没有这一天。"},
        {json + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": 5}]})",
         "文件中第 1 个案例：标题应是文字，不是数字。"},
        {json + R"({"moment": "2024-03-05 14:07", "method": "六壬", "title": "t"}]})", "不认识的方法“六壬”"},
        {json + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "t", "n": 1e999999}]})", "超出范围的数字"},
        {json + R"({"moment": "2024-03-05 14:07", "method": "拆补", "title": "bad)" + std::string("\xff") + R"("}]})",
         "文件中第 1 个案例：标题不是有效的 UTF-8 文字。"},
        {R"({"format": "qmpan-cases", "version": 3, "cases": []})", "不认识的文件版本 3（本程序最高能读取版本 2）"},
        {"{\"format\": ", "不是有效的 JSON"},
    };
    answer = folder.filePath(QStringLiteral("import.json"));
    for (const auto& f : files) {
        {
            QFile file(answer);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(f.text.data(), static_cast<qint64>(f.text.size()));
        }
        press(window.get(), "导入案例");
        waitForImport();
        EXPECT_EQ(notice().find("导入案例失败："), 0u) << notice();
        EXPECT_NE(notice().find(f.said), std::string::npos) << notice();
        expectChinese(notice());
    }
    EXPECT_EQ(model()->total(), 1);

    // An export to a folder, and a category the form cannot save.
    answer = folder.path();
    press(window.get(), "导出全部案例");
    EXPECT_NE(notice().find("不是普通文件"), std::string::npos) << notice();
    expectChinese(notice());
    draw({2024, 3, 5, 14, 7});
    key(Qt::CTRL | Qt::Key_D);
    QPointer<qmpan::CaseForm> form = shownWindow<qmpan::CaseForm>("案例表单");
    ASSERT_TRUE(form);
    named<QLineEdit>(form, "案例标题")->setText(QStringLiteral("问事"));
    named<QComboBox>(form, "案例分类")->setCurrentText(QStringLiteral("合\t伙"));
    press(form, "案例表单_保存");
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_NE(form->problemText().indexOf(QStringLiteral("分类只能写一行")), -1) << form->problemText().toStdString();
    expectChinese(form->problemText().toStdString());
}

TEST_F(CaseLibraryTest, ADamagedLibraryIsSetAsideAndTheProgramGoesOn) {
    window.reset();
    {
        // A library whose pages lose their headers in the middle of the file.
        cases::OpenResult made = cases::CaseLibrary::open(path.toStdString());
        ASSERT_TRUE(made.library) << made.error.message;
        for (int i = 0; i < 40; ++i) {
            cases::CaseDraft d = draft("案例" + std::to_string(i));
            d.reading = std::string(300, 'r');
            ASSERT_TRUE(made.library->addCase(d));
        }
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 40000);
        for (int i = 8192; i < bytes.size() - 8192; i += 4096) bytes.replace(i, 64, QByteArray(64, '\xA5'));
        file.seek(0);
        file.write(bytes);
    }
    openWindow(path);
    window->openCaseLibrary();
    QMessageBox* box = shownWindow<QMessageBox>(names::CaseMessage);
    ASSERT_NE(box, nullptr);
    // The text as read, without the break marks put into the long file name.
    const QString said = QString(box->text()).remove(QChar(0x200B));
    EXPECT_NE(said.indexOf(QStringLiteral("已损坏")), -1) << said.toStdString();
    EXPECT_NE(said.indexOf(QStringLiteral(".damaged-")), -1) << said.toStdString();
    box->close();
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("cases.sqlite.damaged-*")}).size(), 1);

    window->showCasePage();
    EXPECT_NE(notice().find("已损坏"), std::string::npos) << notice();
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "还没有案例");
    draw({2024, 3, 5, 14, 7});
    key(Qt::CTRL | Qt::Key_D);
    qmpan::CaseForm* form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_NE(form, nullptr);
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("新案例"));
    press(form, names::CaseFormSave);
    window->showCasePage();
    EXPECT_EQ(listedTitles(), std::vector<std::string>{"新案例"});
}

// A file at the library's place that is no library (here a text file; a
// library whose first page is destroyed looks the same) is never changed
// unasked: the program says so at start, charts on, and asks.
TEST_F(CaseLibraryTest, AFileThatIsNoLibraryIsLeftAloneUnlessTheUserSaysOtherwise) {
    const QByteArray notes("这不是案例库，只是笔记。\n");
    for (const char* choice : {"案例库_保持原样", "案例库_移到一旁并新建"}) {
        SCOPED_TRACE(choice);
        window.reset();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(notes);
        }
        openWindow(path);
        window->openCaseLibrary();
        QMessageBox* question = shownWindow<QMessageBox>("案例库问题");
        ASSERT_NE(question, nullptr);
        EXPECT_NE(question->text().indexOf(QStringLiteral("不是本程序能识别的案例库")), -1)
            << question->text().toStdString();
        // Charting goes on while the question waits.
        const CivilMoment moment{2024, 3, 5, 14, 7};
        draw(moment);
        expectPageShows(window.get(), chart::computeChart({moment, ChartMethod::ChaiBu}));
        press(question, choice);
        QApplication::processEvents();

        if (std::string(choice) == "案例库_保持原样") {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), notes);
            EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("cases.sqlite*")}).size() == 1);
            window->showCasePage();
            EXPECT_EQ(labelText(window.get(), "案例计数"), "案例库未打开");
            EXPECT_NE(notice().find("保持原样"), std::string::npos) << notice();
            // Asked once: the library stays off, and saving says why.
            key(Qt::CTRL | Qt::Key_D);
            EXPECT_EQ(shownWindow<QMessageBox>("案例库问题"), nullptr);
            EXPECT_EQ(shownWindow<qmpan::CaseForm>("案例表单"), nullptr);
            closeLooseWindows();
            continue;
        }
        QMessageBox* box = shownWindow<QMessageBox>("案例库消息");
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->text().indexOf(QStringLiteral("原样移到")), -1) << box->text().toStdString();
        box->close();
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("cases.sqlite.damaged-*")});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), notes);
        window->showCasePage();
        EXPECT_EQ(labelText(window.get(), "案例计数"), "还没有案例");
        add(draft("新案例"));
        EXPECT_EQ(listedTitles(), std::vector<std::string>{"新案例"});
    }
}

TEST_F(CaseLibraryTest, ALibraryThatCannotBeOpenedLeavesTheRestWorking) {
    window.reset();
    openWindow(folder.filePath(QStringLiteral("no-such-folder/cases.sqlite")));
    window->openCaseLibrary();
    QMessageBox* box = shownWindow<QMessageBox>(names::CaseMessage);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text().indexOf(QStringLiteral("无法打开")), -1) << box->text().toStdString();
    EXPECT_NE(box->text().indexOf(QStringLiteral("no-such-folder")), -1) << box->text().toStdString();
    box->close();

    window->showCasePage();
    EXPECT_NE(notice().find("无法打开"), std::string::npos) << notice();
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "案例库未打开");
    for (names::Name name : {names::ImportButton, names::ExportAllButton, names::DeleteCaseButton, names::OpenCaseButton}) {
        EXPECT_FALSE(named<QPushButton>(window.get(), name)->isEnabled()) << name;
    }
    EXPECT_FALSE(named<QLineEdit>(window.get(), names::CaseSearch)->isEnabled());

    // Charts are plotted as ever; saving one says why it cannot.
    const CivilMoment moment{2024, 3, 5, 14, 7};
    draw(moment);
    expectPageShows(window.get(), chart::computeChart({moment, ChartMethod::ChaiBu}));
    key(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(shownWindow<qmpan::CaseForm>(names::CaseForm), nullptr);
    box = shownWindow<QMessageBox>(names::CaseMessage);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text().indexOf(QStringLiteral("无法打开")), -1);
    box->close();

    // Once the folder is there, the next use opens the library.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("no-such-folder")));
    window->showCasePage();
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "还没有案例");
    EXPECT_TRUE(named<QPushButton>(window.get(), names::ImportButton)->isEnabled());
}

#ifndef _WIN32  // a tmpfs in a mount namespace of its own is Linux's
// A small disk of the test's own: a tmpfs in a mount namespace of its own,
// which needs root and a process that may still take one.
class SmallDiskCaseTest : public CaseLibraryTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
        if (::unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace of its own (" << std::strerror(errno) << ")";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("qmpan-gui-test", mountPoint().c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs (" << std::strerror(errno) << ")";
        }
        mounted = true;
        CaseLibraryTest::SetUp();
    }
    void TearDown() override {
        CaseLibraryTest::TearDown();
        if (mounted) ::umount2(mountPoint().c_str(), MNT_DETACH);
    }
    void remount(const char* options, unsigned long flags) {
        ASSERT_EQ(::mount("qmpan-gui-test", mountPoint().c_str(), "tmpfs", MS_REMOUNT | flags, options), 0)
            << std::strerror(errno);
    }
    std::string mountPoint() const { return folder.path().toStdString(); }
    bool mounted = false;
};

TEST_F(SmallDiskCaseTest, AFullDiskKeepsTheFormOpenWithEverythingTyped) {
    int saved = 0;
    for (int n = 0; n < 1000; ++n) {
        cases::CaseDraft d = draft("满-" + std::to_string(n), {2000, 1, 1 + n % 28, n % 24, 0});
        d.reading = std::string(1500, 'x');
        const cases::Result<std::int64_t> id = library().addCase(d);
        if (!id) {
            ASSERT_EQ(id.error.kind, cases::ErrorKind::DiskFull) << id.error.message;
            break;
        }
        ++saved;
    }
    window->caseStore()->noteChange();
    draw({2024, 3, 5, 14, 7});
    key(Qt::CTRL | Qt::Key_D);
    QPointer<qmpan::CaseForm> form = shownWindow<qmpan::CaseForm>(names::CaseForm);
    ASSERT_TRUE(form);
    named<QLineEdit>(form, names::CaseTitle)->setText(QStringLiteral("问今年财运"));
    const QString reading(3000, QChar(0x8D22));
    named<QPlainTextEdit>(form, names::CaseReading)->setPlainText(reading);
    press(form, names::CaseFormSave);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_NE(form->problemText().indexOf(QStringLiteral("磁盘已满")), -1) << form->problemText().toStdString();
    EXPECT_EQ(form->problemText().indexOf(QStringLiteral("disk")), -1) << form->problemText().toStdString();
    EXPECT_EQ(named<QPlainTextEdit>(form, names::CaseReading)->toPlainText(), reading);

    // With room again the same press saves it.
    remount("size=4m", 0);
    press(form, names::CaseFormSave);
    QApplication::processEvents();
    EXPECT_FALSE(form && form->isVisible());
    window->showCasePage();
    EXPECT_EQ(model()->total(), saved + 1);

    // A read-only disk: the library is not opened, and says why.
    window->close();
    window.reset();
    remount(nullptr, MS_RDONLY);
    openWindow(path);
    window->openCaseLibrary();
    QMessageBox* box = shownWindow<QMessageBox>(names::CaseMessage);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text().indexOf(QStringLiteral("只读")), -1) << box->text().toStdString();
    box->close();
    window->close();
    window.reset();
    remount(nullptr, 0);
    openWindow(path);
    window->showCasePage();
    EXPECT_EQ(model()->total(), saved + 1);
}
#endif

// The default library is where Qt's GenericDataLocation put it for earlier
// builds of qmpan and qmchart, so that every build opens the same one.
TEST(CaseLibraryStart, TheDefaultLibraryIsWhereEarlierBuildsKeptIt) {
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    for (bool withXdg : {true, false}) {
        if (!withXdg) qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(QString::fromStdString(cases::CaseLibrary::defaultPath()),
                  QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      QStringLiteral("/qmpan/cases.sqlite"))
            << "with XDG_DATA_HOME: " << withXdg;
    }
    qputenv("XDG_DATA_HOME", xdg);
}

TEST(CaseLibraryStart, TheCommandLinePathReachesTheMainWindowWhichOpensIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("elsewhere.sqlite"));
    qmpan::ProgramStart start;
    start.setCaseLibraryPath(path);
    start.splash()->timer()->start(24 * 3600 * 1000);
    start.begin();
    for (int i = 0; i < 230; ++i) start.splash()->tick();
    ASSERT_NE(start.mainWindow(), nullptr);
    EXPECT_EQ(start.mainWindow()->caseStore()->path(), path);
    QApplication::processEvents();
    ASSERT_NE(start.mainWindow()->caseStore()->library(), nullptr);
    EXPECT_TRUE(QFile::exists(path));
    start.mainWindow()->close();
}

}  // namespace
