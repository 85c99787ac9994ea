#include "cases/chart_check.h"

#include <nlohmann/json.hpp>

#include "printing/chart_json.h"

namespace cases {

using nlohmann::ordered_json;

std::string chartJsonOf(const chart::Chart& chart) {
    return printing::chartToJson(chart).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

ChartCheck recomputeCase(const CaseRecord& record) {
    ChartCheck check;
    check.chart = chart::computeChart({record.moment, record.method, record.calendarMode, record.rules});
    check.chartJson = chartJsonOf(check.chart);
    check.differences = chartDifferences(record.chartJson, check.chartJson);
    return check;
}

std::vector<FieldDifference> chartDifferences(const std::string& storedJson, const std::string& currentJson) {
    const ordered_json stored = ordered_json::parse(storedJson, nullptr, false);
    const ordered_json current = ordered_json::parse(currentJson, nullptr, false);
    if (stored.is_discarded() || current.is_discarded()) {
        if (storedJson == currentJson) return {};
        return {{"", storedJson, currentJson}};
    }
    const auto compact = [](const ordered_json& value) {
        return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    };
    std::vector<FieldDifference> differences;
    for (const ordered_json& op : ordered_json::diff(stored, current)) {
        const std::string path = op["path"].get<std::string>();
        const std::string kind = op["op"].get<std::string>();
        const ordered_json::json_pointer pointer(path);
        FieldDifference d{path, {}, {}};
        if (kind != "add") d.stored = compact(stored.at(pointer));
        if (kind != "remove") d.current = compact(op.at("value"));
        differences.push_back(std::move(d));
    }
    return differences;
}

}  // namespace cases
