// Time from a chart asked for to the main window ready to paint it, on Qt's
// offscreen platform: a new chart on the chart page (BM_ShowChart), a step of
// two hours (BM_StepChart), and a set-up button pressed on the date page,
// which also brings the chart page to the front (BM_SetUpFromDatePage). The
// *AndPaint variants also paint the window. Run with QT_SCALE_FACTOR=2 for
// a screen at twice the scale.
//
// "Ready to paint" is when the posted layout requests have been handled, so
// that every widget has its final geometry and text; painting then only
// draws.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "calendar/moment.h"
#include "chart/method.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/object_names.h"

namespace {

// Charts of every method, season and hour, so that each one changes most of
// the page: texts, colours, marks, the banner and the special title.
constexpr std::array<calendar::CivilMoment, 8> Moments = {{{2024, 3, 18, 4, 0},
                                                           {1987, 11, 23, 5, 40},
                                                           {2031, 7, 19, 21, 3},
                                                           {2024, 12, 28, 23, 59},
                                                           {1900, 10, 16, 16, 25},
                                                           {2026, 6, 1, 11, 7},
                                                           {1582, 10, 4, 21, 30},
                                                           {2050, 2, 3, 14, 45}}};
constexpr std::array<chart::ChartMethod, 3> Methods = {chart::ChartMethod::ChaiBu, chart::ChartMethod::YinPan,
                                                       chart::ChartMethod::TianYi};

void settleLayouts() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

// What is left (painting, timers) is done outside the measured time.
void finishUntimed(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

std::unique_ptr<qmpan::MainWindow> openWindow() {
    auto window = std::make_unique<qmpan::MainWindow>();
    window->resize(960, 680);
    window->show();
    window->showChartOf(Moments[0], Methods[0]);
    QCoreApplication::processEvents();
    return window;
}

void showCharts(benchmark::State& state, bool paint) {
    const auto window = openWindow();
    std::size_t i = 1;
    for (auto _ : state) {
        window->showChartOf(Moments[i % Moments.size()], Methods[i % Methods.size()]);
        settleLayouts();
        if (paint) window->repaint();
        finishUntimed(state);
        ++i;
    }
}

void stepCharts(benchmark::State& state, bool paint) {
    const auto window = openWindow();
    for (auto _ : state) {
        window->nextChart();
        settleLayouts();
        if (paint) window->repaint();
        finishUntimed(state);
    }
}

void setUpFromDatePage(benchmark::State& state, bool paint) {
    const auto window = openWindow();
    auto* pages = window->findChild<QTabWidget*>(qmpan::qt(qmpan::names::InnerTabs));
    QAbstractButton* button = window->findChild<QAbstractButton*>(qmpan::methodButtonName(chart::ChartMethod::ChaiBu));
    if (!pages || !button) {
        state.SkipWithError("the date page or its set-up button is missing");
        return;
    }
    std::size_t i = 1;
    for (auto _ : state) {
        state.PauseTiming();
        pages->setCurrentIndex(0);
        window->datePage()->showMoment(Moments[i % Moments.size()]);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        button->click();
        settleLayouts();
        if (paint) window->repaint();
        finishUntimed(state);
        ++i;
    }
}

void BM_ShowChart(benchmark::State& state) { showCharts(state, false); }
void BM_ShowChartAndPaint(benchmark::State& state) { showCharts(state, true); }
void BM_StepChart(benchmark::State& state) { stepCharts(state, false); }
void BM_StepChartAndPaint(benchmark::State& state) { stepCharts(state, true); }
void BM_SetUpFromDatePage(benchmark::State& state) { setUpFromDatePage(state, false); }
void BM_SetUpFromDatePageAndPaint(benchmark::State& state) { setUpFromDatePage(state, true); }

BENCHMARK(BM_ShowChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowChartAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepChartAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpFromDatePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpFromDatePageAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings of a benchmark run stay out of the user's own.
    QCoreApplication::setOrganizationName(QStringLiteral("qmpan-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("gui_bench"));
    QApplication app(argc, argv);
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
