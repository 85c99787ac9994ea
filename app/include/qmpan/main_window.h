#pragma once
// The main window: the left column of commands, the menu, and the tab pages
// (date page, chart page, classic text, 天乙 introduction, about page).

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "chart/chart.h"

class QTabWidget;
class QShortcut;

namespace qmdetail {
class PalaceDetailWindow;
}
namespace qmexport {
class PictureCommands;
}

namespace qmpan {

class ChartPage;
class DatePage;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    ChartPage* chartPage() const { return chartPage_; }
    DatePage* datePage() const { return datePage_; }

    // How web pages are opened; the desktop's browser unless replaced.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }

    // Replaces the picture commands (copy / save), e.g. to report without
    // message boxes.
    void setPictureCommands(std::unique_ptr<qmexport::PictureCommands> commands);

    // The detail window now open, or nullptr.
    qmdetail::PalaceDetailWindow* detailWindow() const;

public slots:
    void startChart(chart::ChartMethod method);  // 拆补 / 阴盘 buttons, and 天乙 via 进入起局
    void previousChart();
    void nextChart();
    void returnToDatePage();   // 返回起局
    void showPalaceDetail(const QString& trigram);

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildLeftColumn();
    QWidget* buildTianYiPage();
    QWidget* buildAboutPage();
    void buildMenu();
    void requestChart();
    void stepChart(int hours);
    void showQimenDatePage();
    void showChartPage();
    void hoverPalace(const QString& trigram);
    void copyPicture();
    void savePicture();

    QTabWidget* outerTabs_ = nullptr;  // 选择夹1
    QTabWidget* innerTabs_ = nullptr;  // 选择夹2
    DatePage* datePage_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    QShortcut* previousKey_ = nullptr;
    QShortcut* nextKey_ = nullptr;
    QPointer<qmdetail::PalaceDetailWindow> detail_;

    std::optional<chart::ChartMethod> method_;
    QString hoverKey_;
    std::function<void(const QUrl&)> openUrl_;
    std::unique_ptr<qmexport::PictureCommands> pictures_;
};

}  // namespace qmpan
