#pragma once
// The chart as one JSON object, field for field as the chart page shows it.

#include <nlohmann/json.hpp>

#include "chart/chart.h"

namespace printing {

// The keys and their order are a stable interface: scripts, the stored
// cases and the chart digest all read them.
nlohmann::ordered_json chartToJson(const chart::Chart& chart);

}  // namespace printing
