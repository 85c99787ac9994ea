#pragma once
// The pipeline of a chart: every stage in order, each on the values the
// stages before it worked out (typed_chart.h), and the texts last.
//
//  1. calendar facts: the clamped moment, its term in force, pillars and
//     lunar date, each computed once (calendar/moment_facts.h);
//  2. ju: the signed ju, the term label and the yuan of the method (ju.h);
//  3. plates: earth plate, duty and hour-stem palaces, stars with their
//     stems, duty star and gate, gates, spirits (plates.h);
//  4. method rows: hidden stems and the two extra spirit rows (hidden_stems.h);
//  5. marks: palace marks, banner, special hour (marks.h);
//  6. ring: noble, month generals, building stars, heavenly generals
//     (outer_ring.h);
//  7. texts: every text field of Chart (chart_texts.h).

#include "chart/request.h"
#include "chart/typed_chart.h"

namespace chart {

// Stages 1-6 for a request (its moment clamped first, see clampMoment in chart.h).
TypedChart computeTypedChart(const ChartRequest& request);

// Stages 3-6 on a chart whose calendar facts and ju are set.
void runStages(TypedChart& chart);

}  // namespace chart
