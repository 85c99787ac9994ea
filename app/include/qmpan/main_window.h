#pragma once
// The main window: the left column of commands, the menus, the status bar
// and the tab pages (date page, chart page, classic text, 如何读盘, case
// library, 天乙 introduction, about page). It remembers its geometry, the
// last method, the ring switches, the calendar mode and the last save folder
// between runs.

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "calendar/calendar_mode.h"
#include "chart/chart.h"
#include "chart/request.h"
#include "qmpan/chart_command.h"
#include "qmpan/date_entry.h"
#include "qmpan/links.h"

class QAction;
class QMessageBox;
class QPushButton;
class QTabWidget;

namespace qmdetail {
class PalaceDetailWindow;
}
namespace qmexport {
class PictureCommands;
}
namespace cases {
struct CaseRecord;
}

namespace qmpan {

class CaseDifferenceWindow;
class CasePage;
class CaseStore;
class ChartPage;
class ChartSession;
class DatePage;
class SearchDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    ChartPage* chartPage() const { return chartPage_; }
    DatePage* datePage() const { return datePage_; }

    // How web pages are opened; the desktop's browser unless replaced.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }

    // The addresses the link controls open; builtInLinks() unless replaced.
    // A control without an address is disabled and says why.
    void setLinks(const Links& links);

    // The clock 现在 reads; the system's clock unless replaced. Only the
    // instant counts: it is read on the clock of the place's rules.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Replaces the picture commands (copy / save / copy text), e.g. to report
    // without message boxes. They start in the last save folder remembered.
    void setPictureCommands(std::unique_ptr<qmexport::PictureCommands> commands);
    const qmexport::PictureCommands& pictureCommands() const { return *pictures_; }

    // The detail window now open, or nullptr.
    qmdetail::PalaceDetailWindow* detailWindow() const;
    // The 择时 dialog once opened, or nullptr.
    SearchDialog* searchDialog() const;

    // The case library and its page (案例库). The library file is the
    // user's default one unless another is set before its first use.
    CaseStore* caseStore() const { return caseStore_; }
    CasePage* casePage() const { return casePage_; }
    void setCaseLibraryPath(const QString& path);
    // The notice of a case whose chart differs from the one stored, or nullptr.
    CaseDifferenceWindow* caseDifferenceWindow() const;
    // Shows a case's chart, computed now, on the chart page; says so when it
    // differs from the chart stored with it. Stepping goes on from there.
    void showCase(const cases::CaseRecord& record);

    // The method Enter and 现在 plot with: the last one used.
    chart::ChartMethod lastMethod() const { return method_; }
    calendar::CalendarMode calendarMode() const;

    // The chart on the chart page: its request, steps and calendar mode.
    ChartSession* session() const { return session_; }

public slots:
    void startChart(chart::ChartMethod method);  // 拆补 / 阴盘 buttons, and 天乙 via 进入起局
    void chartNow();                             // 现在, F5
    void previousChart();
    void nextChart();
    void returnToDatePage();  // 返回起局
    void showPalaceDetail(const QString& trigram);
    void setCalendarMode(calendar::CalendarMode mode);  // 历法 menu; redraws the chart shown
    void copyPicture();                                 // 复制图片, Ctrl+C
    void savePicture();                                 // 截图保存, Ctrl+S
    void copyChartText();                               // 复制文字, Ctrl+Shift+C
    void saveAsCase();                                  // 保存为案例, Ctrl+D
    void showCasePage();                                // 案例库
    void openCaseLibrary();                             // at the start: says what opening found
    void showSearchDialog();                            // 择时 (menu, chart page)
    // Draws the chart of a moment on the chart page; the steps go on from it.
    void showChartOf(const calendar::CivilMoment& moment, chart::ChartMethod method);

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    calendar::CivilMoment typedNow() const;
    // Page numbers of the two tab controls.
    static constexpr int QimenPage = 0;   // 选择夹1: 奇门
    static constexpr int TaiyiPage = 1;   // 选择夹1: 太乙
    static constexpr int AboutPage = 2;   // 选择夹1: 六壬
    static constexpr int DateTab = 0;     // 选择夹2: 首页
    static constexpr int ChartTab = 1;    // 选择夹2: 排盘
    static constexpr int ClassicTab = 2;  // 选择夹2: 太白阴经

    // How long a confirmation stays in the status bar, in milliseconds.
    static constexpr int StatusMessageTime = 4000;

    // The keys of a command that acts on the chart shown.
    struct CommandKeys {
        QAction* run = nullptr;     // the command, enabled while it can act
        QAction* refuse = nullptr;  // its keys while it cannot: says why in the status bar
        QString refusal;            // why it cannot act; empty when it can
    };

    QWidget* buildLeftColumn();
    QWidget* buildTianYiPage();
    QWidget* buildAboutPage();
    void buildMenus();
    void buildShortcuts();
    void buildChartCommands();
    void updateChartCommands();
    bool chartPageInFront() const;
    QString refusalOf(ChartCommand command) const;
    QString stepRefusal(int hours) const;
    bool refused(ChartCommand command);
    CommandKeys& keys(ChartCommand command) { return commands_[indexOf(command)]; }
    void attachChartKeys(QWidget* window);
    void copyFromDetail();
    void turnDetailPage(int by);
    void placeOnScreen();
    QMargins frameMargins() const;
    void presentChart(const chart::Chart& chart, const chart::ChartRequest& request);
    void followCalendarMode(calendar::CalendarMode mode);
    std::optional<calendar::CivilMoment> enteredMoment();
    void reportEntryProblem(const DateEntry& entry);
    void stepChart(int hours);
    void showQimenDatePage();
    void showChartPage();
    void showAboutPage();
    void refreshDetail();
    void fillDetail(const QString& trigram);
    void placeDetailBeside(const QString& trigram);
    QString shownChartName() const;
    void buildCaseMenu();
    void followCasePage();
    bool ensureCaseLibrary();
    void showCaseMessage(const QString& text);
    void askAboutOtherFile();

    QTabWidget* outerTabs_ = nullptr;  // 选择夹1
    QTabWidget* innerTabs_ = nullptr;  // 选择夹2
    DatePage* datePage_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    std::array<CommandKeys, ChartCommands.size()> commands_{};
    QAction* forumAction_ = nullptr;
    QAction* userGroupAction_ = nullptr;
    QAction* astronomicalAction_ = nullptr;
    QAction* formulaAction_ = nullptr;
    QPushButton* userGroupButton_ = nullptr;
    QPushButton* tianYiGroupButton_ = nullptr;
    QPointer<qmdetail::PalaceDetailWindow> detail_;
    CaseStore* caseStore_ = nullptr;
    CasePage* casePage_ = nullptr;
    QPointer<CaseDifferenceWindow> caseDifferences_;
    QPointer<QMessageBox> otherFileQuestion_;
    bool casePageInFront_ = false;
    QPointer<SearchDialog> search_;

    chart::ChartMethod method_ = chart::ChartMethod::ChaiBu;
    ChartSession* session_ = nullptr;
    Links links_;
    std::function<void(const QUrl&)> openUrl_;
    std::function<QDateTime()> clock_;
    std::unique_ptr<qmexport::PictureCommands> pictures_;
};

}  // namespace qmpan
