#pragma once
// A stored case's chart against the chart the engine computes for it now: the
// engine may have changed since the case was saved.

#include <string>
#include <vector>

#include "cases/case_types.h"
#include "chart/chart.h"

namespace cases {

// One field where the stored chart and the chart computed now differ.
struct FieldDifference {
    std::string path;     // a JSON Pointer into the chart JSON, e.g. "/palaces/坎/star"
    std::string stored;   // the stored value as compact JSON; empty when the field was not there
    std::string current;  // the value now; empty when the field is gone
};

struct ChartCheck {
    chart::Chart chart;                        // computed now from the case's moment, method, mode and rules
    std::string chartJson;                     // its JSON
    std::vector<FieldDifference> differences;  // empty when the stored chart is the same
};

ChartCheck recomputeCase(const CaseRecord& record);

// The fields where two chart JSON texts differ, in the order of the stored
// one. A text that is no JSON at all differs as a whole (path "").
std::vector<FieldDifference> chartDifferences(const std::string& storedJson, const std::string& currentJson);

// The chart JSON saved with a case: qmchart's JSON, compact.
std::string chartJsonOf(const chart::Chart& chart);

}  // namespace cases
