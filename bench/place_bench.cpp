// What reading a moment at a place costs: the conversion alone for each
// time basis (BM_ReadMoment/<basis>), and a typed chart with and without it
// (BM_TypedChartAt/<basis>, BM_TypedChartAt/default), over the moments of
// one year at every 7 hours. BM_FindCities/<query>: the city search as the
// user types, for the queries that match the most cities (one letter, one
// character) and for a whole name.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chart/pipeline.h"
#include "place/cities.h"
#include "place/reading.h"

namespace {

std::vector<calendar::CivilMoment> yearMoments() {
    std::vector<calendar::CivilMoment> moments;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; day += 3) {
            for (int hour = 0; hour < 24; hour += 7) moments.push_back({2023, month, day, hour, 17});
        }
    }
    return moments;
}

place::TimeRules rulesOf(place::TimeBasis basis, const char* zone) {
    place::TimeRules r;
    r.basis = basis;
    r.place = {"", -74.0, 40.7, zone};
    return r;
}

void BM_ReadMoment(benchmark::State& state, place::TimeRules rules) {
    const auto moments = yearMoments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(place::readMoment(moments[i], rules));
        if (++i == moments.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypedChartAt(benchmark::State& state, place::TimeRules rules) {
    const auto moments = yearMoments();
    chart::ChartRequest request{.moment = {}, .rules = rules};
    for (const auto& m : moments) {
        request.moment = m;
        benchmark::DoNotOptimize(chart::computeTypedChart(request));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        request.moment = moments[i];
        benchmark::DoNotOptimize(chart::computeTypedChart(request));
        if (++i == moments.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindCities(benchmark::State& state, std::string query) {
    for (auto _ : state) benchmark::DoNotOptimize(place::findCities(query, 20));
    state.SetItemsProcessed(state.iterations());
}

void registerAll() {
    for (const char* query : {"s", "x", "a", "新", "长", "乌鲁木齐", "new york", "zzzz"}) {
        benchmark::RegisterBenchmark(("BM_FindCities/" + std::string(query)).c_str(), BM_FindCities, std::string(query));
    }
    using place::TimeBasis;
    const struct {
        const char* name;
        place::TimeRules rules;
    } cases[] = {
        {"default", {}},
        {"clock", rulesOf(TimeBasis::Clock, "America/New_York")},
        {"mean", rulesOf(TimeBasis::Mean, "America/New_York")},
        {"true", rulesOf(TimeBasis::True, "America/New_York")},
        {"true_without_zone", rulesOf(TimeBasis::True, "")},
    };
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark(("BM_ReadMoment/" + std::string(c.name)).c_str(), BM_ReadMoment, c.rules);
        benchmark::RegisterBenchmark(("BM_TypedChartAt/" + std::string(c.name)).c_str(), BM_TypedChartAt, c.rules);
    }
}

const int registered = (registerAll(), 0);

}  // namespace
