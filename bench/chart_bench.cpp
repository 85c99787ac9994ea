// Time to compute one whole chart, for each method, over moments spread
// across 1901-2050.
#include <benchmark/benchmark.h>

#include <vector>

#include "chart/chart.h"

namespace {

std::vector<calendar::CivilMoment> spreadMoments() {
    std::vector<calendar::CivilMoment> moments;
    // Nine days and seven hours a step: every month, many days of the month
    // and every hour over the years.
    int year = 1901, month = 1, day = 1, hour = 0;
    while (year <= 2050) {
        moments.push_back({year, month, day, hour, (day * 7) % 60});
        day += 9;
        if (day > 28) {
            day -= 28;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        hour = (hour + 7) % 24;
    }
    return moments;
}

void BM_Chart(benchmark::State& state, chart::ChartMethod method) {
    const std::vector<calendar::CivilMoment> moments = spreadMoments();
    std::size_t i = 0;
    for (auto _ : state) {
        chart::Chart c = chart::computeChart(moments[i], method);
        benchmark::DoNotOptimize(c);
        if (++i == moments.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Chart, ChaiBu, chart::ChartMethod::ChaiBu);
BENCHMARK_CAPTURE(BM_Chart, YinPan, chart::ChartMethod::YinPan);
BENCHMARK_CAPTURE(BM_Chart, TianYi, chart::ChartMethod::TianYi);
