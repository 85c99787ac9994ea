#include "chart/pipeline.h"

#include "calendar/moment_facts.h"
#include "chart/chart.h"
#include "chart/hidden_stems.h"
#include "chart/ju.h"
#include "chart/marks.h"
#include "chart/outer_ring.h"
#include "chart/plates.h"
#include "place/reading.h"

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

    // The instant and the local reading: the typed moment itself under the
    // default rules, else read at the rules' place (place/reading.h).
    calendar::CivilMoment instant = chart.moment;
    calendar::CivilMoment local = chart.moment;
    if (request.rules.isDefault()) {
        chart.instant = chart.local = {instant.year, instant.month, instant.day, instant.hour, instant.minute, 0};
    } else {
        const place::MomentReading reading = place::readMoment(chart.moment, request.rules);
        chart.instant = reading.beijing();
        chart.local = reading.local();
        instant = clampMoment(chart.instant.minuteOf());
        local = clampMoment(chart.local.minuteOf());
    }
    const calendar::MomentFacts facts =
        calendar::momentFactsOf(instant, local, request.rules.dayChange, request.calendarMode);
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
