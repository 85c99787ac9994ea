#pragma once
// Whether a chart meets a condition, and why: which palace met which clause.

#include <optional>
#include <string>
#include <vector>

#include "chart/typed_chart.h"
#include "search/clause.h"

namespace search {

// One clause met: where ("坤宫", "坤宫（日干）"; empty for the whole chart or
// for "no palace") and what was found there ("开门", "天遁", "不空", "无伏吟").
struct Reason {
    std::string place;
    std::string fact;
    friend bool operator==(const Reason&, const Reason&) = default;
};

// Whether the clause holds on the chart; when it does and `reasons` is given,
// what met it is appended (one reason per palace that met it, or one for the
// whole chart).
bool holds(const Clause& clause, const chart::TypedChart& chart, std::vector<Reason>* reasons = nullptr);

// The reasons of every clause in order, or nullopt when a clause fails. An
// empty condition is met by every chart.
std::optional<std::vector<Reason>> meets(const Condition& condition, const chart::TypedChart& chart);

// One reason as a line: "坤宫：开门", or "无伏吟".
std::string reasonLine(const Reason& reason);

// The reasons grouped by place, in the order the places first appear:
// "坤宫：开门 值符 不空；无伏吟".
std::string reasonText(const std::vector<Reason>& reasons);

}  // namespace search
