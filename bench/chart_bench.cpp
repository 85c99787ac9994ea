// Time to compute one whole chart, for each method of the method table and
// each calendar mode, over moments spread across 1901-2050
// (BM_Chart/<alias>/<mode>); every chart of one year, each two-hour period by
// every method (BM_YearOfCharts); and the first chart of a year whose
// calendar nothing has computed yet (BM_FirstChartOfAYear).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/civil_date.h"
#include "chart/chart.h"
#include "chart/methods.h"
#include "chart/pipeline.h"

namespace {

using calendar::CalendarMode;
using chart::ChartMethod;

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

// Charts with the calendar of every year already computed (the astronomical
// terms of a year are computed once and kept).
void BM_Chart(benchmark::State& state, ChartMethod method, CalendarMode mode) {
    const std::vector<calendar::CivilMoment> moments = spreadMoments();
    for (const calendar::CivilMoment& m : moments) benchmark::DoNotOptimize(chart::computeChart({m, method, mode}));
    std::size_t i = 0;
    for (auto _ : state) {
        chart::Chart c = chart::computeChart({moments[i], method, mode});
        benchmark::DoNotOptimize(c);
        if (++i == moments.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// The same moments as values only, without the texts of the page: what a
// search looks at for every moment before it knows whether it is a hit.
void BM_TypedChart(benchmark::State& state, ChartMethod method, CalendarMode mode) {
    const std::vector<calendar::CivilMoment> moments = spreadMoments();
    for (const calendar::CivilMoment& m : moments) benchmark::DoNotOptimize(chart::computeTypedChart({m, method, mode}));
    std::size_t i = 0;
    for (auto _ : state) {
        chart::TypedChart c = chart::computeTypedChart({moments[i], method, mode});
        benchmark::DoNotOptimize(c);
        if (++i == moments.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Every two-hour period of 2023 by each method: 365 × 12 × 5 = 21,900 charts,
// with the calendar of the year already computed. One iteration is the whole
// year.
void BM_YearOfCharts(benchmark::State& state, CalendarMode mode) {
    const auto everyChart = [mode] {
        std::size_t charts = 0;
        for (int month = 1; month <= 12; ++month) {
            const int days = calendar::monthLength(2023, month, calendar::CalendarKind::Automatic);
            for (int day = 1; day <= days; ++day) {
                for (int hour = 0; hour < 24; hour += 2) {
                    for (const chart::MethodRow& row : chart::methodRows()) {
                        chart::Chart c = chart::computeChart({{2023, month, day, hour, 30}, row.id, mode});
                        benchmark::DoNotOptimize(c);
                        ++charts;
                    }
                }
            }
        }
        return charts;
    };
    everyChart();
    std::size_t charts = 0;
    for (auto _ : state) charts += everyChart();
    state.SetItemsProcessed(static_cast<std::int64_t>(charts));
}

// The first astronomical chart of a year: each iteration takes a year five
// after the last, so that no year it needs (the one before, the year itself,
// the one after) has been computed by an earlier one; repetitions go on
// where the last one stopped. The table of lunar months is read once before
// timing.
void BM_FirstChartOfAYear(benchmark::State& state, ChartMethod method, int* nextYear) {
    benchmark::DoNotOptimize(chart::computeChart({{9990, 6, 1, 12, 0}, method, CalendarMode::Astronomical}));
    for (auto _ : state) {
        // Late December needs the most: the next year's 小寒 and lunar span.
        chart::Chart c = chart::computeChart({{*nextYear, 12, 28, 12, 0}, method, CalendarMode::Astronomical});
        benchmark::DoNotOptimize(c);
        *nextYear += 5;
    }
    state.SetItemsProcessed(state.iterations());
}

void registerAll() {
    const auto rows = chart::methodRows();
    for (const chart::MethodRow& row : rows) {
        for (CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
            const std::string name =
                "BM_Chart/" + std::string(row.alias) + "/" + std::string(calendar::calendarModeName(mode));
            benchmark::RegisterBenchmark(name.c_str(), BM_Chart, row.id, mode);
        }
    }
    for (const chart::MethodRow& row : rows) {
        for (CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
            const std::string name =
                "BM_TypedChart/" + std::string(row.alias) + "/" + std::string(calendar::calendarModeName(mode));
            benchmark::RegisterBenchmark(name.c_str(), BM_TypedChart, row.id, mode);
        }
    }
    for (CalendarMode mode : {CalendarMode::Formula, CalendarMode::Astronomical}) {
        const std::string name = std::string("BM_YearOfCharts/") + std::string(calendar::calendarModeName(mode));
        benchmark::RegisterBenchmark(name.c_str(), BM_YearOfCharts, mode)->Unit(benchmark::kMillisecond);
    }
    // Each method has a stretch of years of its own, the years from 100 on
    // shared out evenly: room for two repetitions of 150 iterations five years
    // apart (1500 years).
    static std::vector<int> nextYears;
    const int stretch = (9400 - 100) / static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) nextYears.push_back(100 + static_cast<int>(i) * stretch);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        benchmark::RegisterBenchmark(("BM_FirstChartOfAYear/" + std::string(rows[i].alias)).c_str(),
                                     BM_FirstChartOfAYear, rows[i].id, &nextYears[i])
            ->Iterations(150)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool registered = (registerAll(), true);

}  // namespace
