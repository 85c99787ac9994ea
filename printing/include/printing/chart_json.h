#pragma once
// The chart as one JSON object, field for field as the chart page shows it.

#include <nlohmann/json.hpp>

#include "chart/chart.h"

nlohmann::ordered_json chartToJson(const chart::Chart& chart);
