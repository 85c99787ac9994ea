#include "chart/pipeline.h"

#include "calendar/moment_facts.h"
#include "chart/chart.h"
#include "chart/hidden_stems.h"
#include "chart/ju.h"
#include "chart/marks.h"
#include "chart/outer_ring.h"
#include "chart/plates.h"

namespace chart {

namespace {

Pillars pillarsOf(const calendar::FourPillars& p) {
    using ganzhi::GanZhi;
    return {GanZhi::ofCycleIndex(p.year), GanZhi::ofCycleIndex(p.month), GanZhi::ofCycleIndex(p.day),
            GanZhi::ofCycleIndex(p.hour)};
}

}  // namespace

void runStages(TypedChart& chart) {
    layPlates(chart);
    layMethodRows(chart);
    markPalaces(chart);
    fillRing(chart);
}

TypedChart computeTypedChart(const ChartRequest& request) {
    TypedChart chart;
    chart.method = request.method;
    chart.calendarMode = request.calendarMode;
    chart.moment = clampMoment(request.moment);

    const calendar::MomentFacts facts = calendar::momentFactsOf(chart.moment, request.calendarMode);
    chart.pillars = pillarsOf(facts.pillars);
    chart.lunarDate = facts.lunarDate;
    chart.term = facts.term;

    const JuFacts ju = juOf(request.method, facts);
    chart.ju = ju.ju;
    chart.labelTerm = ju.labelTerm;
    chart.yuan = ju.yuan;
    chart.juBasis = ju.basis;

    runStages(chart);
    return chart;
}

}  // namespace chart
