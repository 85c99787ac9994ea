// The search for moments: 30 days × 12 periods × 3 methods with one condition
// of four clauses, and a whole year × 3 methods; beside them the same charts
// computed alone and the condition tested alone on charts already computed,
// which split the search's time between the engine and the search itself.
// The calendar of the years is computed once before timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/pipeline.h"
#include "search/clause_parser.h"
#include "search/moment_search.h"

namespace {

using chart::ChartMethod;

search::Condition fourClauses() {
    search::Condition condition;
    for (const char* text : {"开门@坤", "值符@坤", "not 空@坤", "no 伏吟"}) {
        condition.push_back(*search::parseClause(text).clause);
    }
    return condition;
}

search::SearchRequest request(calendar::CivilDate to) {
    search::SearchRequest r;
    r.from = {2026, 12, 13};
    r.to = to;
    r.condition = fourClauses();
    r.limit = 0;  // the whole range, however many hits
    return r;
}

const search::SearchRequest Month = request({2027, 1, 11});  // 30 days
const search::SearchRequest Year = request({2027, 12, 12});  // 365 days

void BM_Search(benchmark::State& state, const search::SearchRequest* r) {
    benchmark::DoNotOptimize(search::findMoments(*r));
    for (auto _ : state) {
        search::SearchOutcome outcome = search::findMoments(*r);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["charts"] = static_cast<double>(search::chartsInRange(*r));
}

// The charts of the range as values (what the search reads), each computed
// and dropped.
void BM_ChartsOfTheRange(benchmark::State& state, const search::SearchRequest* r) {
    search::SearchRequest every = *r;
    every.condition.clear();
    const std::vector<search::Hit> moments = search::findMoments(every).hits;
    for (auto _ : state) {
        for (const search::Hit& m : moments) {
            chart::TypedChart c = chart::computeTypedChart({m.moment, m.method, r->mode});
            benchmark::DoNotOptimize(c);
        }
    }
}

// The condition tested on every chart of the range, computed beforehand.
void BM_ConditionOnTheRange(benchmark::State& state, const search::SearchRequest* r) {
    search::SearchRequest every = *r;
    every.condition.clear();
    std::vector<chart::TypedChart> charts;
    for (const search::Hit& m : search::findMoments(every).hits) {
        charts.push_back(chart::computeTypedChart({m.moment, m.method, r->mode}));
    }
    for (auto _ : state) {
        int met = 0;
        for (const chart::TypedChart& c : charts) met += search::meets(r->condition, c).has_value();
        benchmark::DoNotOptimize(met);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Search, month_3_methods, &Month)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartsOfTheRange, month_3_methods, &Month)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConditionOnTheRange, month_3_methods, &Month)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, year_3_methods, &Year)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartsOfTheRange, year_3_methods, &Year)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConditionOnTheRange, year_3_methods, &Year)->Unit(benchmark::kMicrosecond);
