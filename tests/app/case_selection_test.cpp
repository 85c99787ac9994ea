// Selecting every case of the case list: the list reads its rows a page at a
// time, but select-all takes every case the search and filters match, and
// the count, 删除 and 导出所选 act on all of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cases/case_library.h"
#include "gui_test_support.h"
#include "qmpan/case_list_model.h"
#include "qmpan/case_page.h"
#include "qmpan/case_store.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"

namespace {

using namespace qmpan::testing;

// More cases than the list reads at first: two pages and a half.
constexpr int Cases = 450;

class CaseSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<qmpan::MainWindow>();
        window->setCaseLibraryPath(folder.filePath(QStringLiteral("cases.sqlite")));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(window->caseStore()->open());

        // One case copied under many titles, in one import, and one more.
        cases::CaseDraft one;
        one.title = "样例";
        one.moment = {2024, 3, 5, 14, 7};
        ASSERT_TRUE(library().addCase(one));
        nlohmann::json document = nlohmann::json::parse(*library().exportJson());
        const nlohmann::json copy = document["cases"][0];
        document["cases"] = nlohmann::json::array();
        for (int n = 0; n < Cases; ++n) {
            nlohmann::json c = copy;
            c["title"] = "案例" + std::to_string(n);
            document["cases"].push_back(c);
        }
        ASSERT_TRUE(library().importJson(document.dump()));
        window->caseStore()->noteChange();
        window->showCasePage();
        ASSERT_LT(page()->model()->rowCount(), Cases);
    }
    void TearDown() override { window->close(); }

    cases::CaseLibrary& library() { return *window->caseStore()->library(); }
    qmpan::CasePage* page() const { return window->casePage(); }
    QTableView* list() const { return named<QTableView>(window.get(), names::CaseList); }
    int total() { return library().findCases({})->total; }
    void selectAll() {
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString content() const { return named<QPlainTextEdit>(window.get(), names::CaseContent)->toPlainText(); }
    bool enabled(names::Name button) const { return named<QPushButton>(window.get(), button)->isEnabled(); }

    QTemporaryDir folder;
    std::unique_ptr<qmpan::MainWindow> window;
};

TEST_F(CaseSelectionTest, SelectAllTakesEveryCaseAndDeleteRemovesThemAll) {
    selectAll();
    EXPECT_EQ(page()->selectedIds().size(), static_cast<std::size_t>(Cases + 1));
    EXPECT_EQ(content(), QStringLiteral("已选 %1 个案例。").arg(Cases + 1));
    EXPECT_TRUE(enabled(names::DeleteCaseButton));
    EXPECT_TRUE(enabled(names::ExportSelectedButton));
    EXPECT_FALSE(enabled(names::OpenCaseButton));

    press(window.get(), names::DeleteCaseButton);
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(labelText(window.get(), names::CaseCount), "还没有案例");
    press(window.get(), names::UndoDeleteButton);
    EXPECT_EQ(total(), Cases + 1);

    // A click on one row after it selects that row alone.
    const QRect row = list()->visualRect(page()->model()->index(3, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(page()->selectedIds().size(), 1u);
    EXPECT_TRUE(enabled(names::OpenCaseButton));
}

TEST_F(CaseSelectionTest, SelectAllTakesWhatTheSearchMatchesAndExportWritesThem) {
    QLineEdit* search = named<QLineEdit>(window.get(), names::CaseSearch);
    search->setText(QStringLiteral("案例"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(labelText(window.get(), names::CaseCount), "找到 " + std::to_string(Cases) + " 个案例");
    selectAll();
    EXPECT_EQ(page()->selectedIds().size(), static_cast<std::size_t>(Cases));
    EXPECT_EQ(content(), QStringLiteral("已选 %1 个案例。").arg(Cases));

    const QString file = folder.filePath(QStringLiteral("selected.json"));
    page()->setFileChooser([&](QWidget*, qmpan::CasePage::FileQuestion, const QString&) { return file; });
    press(window.get(), names::ExportSelectedButton);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const nlohmann::json document = nlohmann::json::parse(written.readAll().toStdString());
    EXPECT_EQ(document["cases"].size(), static_cast<std::size_t>(Cases));
    for (const nlohmann::json& c : document["cases"]) {
        EXPECT_NE(c["title"].get<std::string>(), "样例");
    }
}

}  // namespace
