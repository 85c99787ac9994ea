#pragma once
// A case as JSON: the entries of the export document, and what qmchart case
// prints with --json.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "cases/case_types.h"

namespace cases {

// moment, method, calendarMode, the rules' keys when they are not the
// default (timeBasis, place, ziRule: printing/rules_json.h), title, category,
// question, reading, outcome, outcomeDate, tags, created, modified, and the
// stored chart as an object.
nlohmann::ordered_json caseToJson(const CaseRecord& record);
// id, moment, method, calendarMode, the rules' keys as above, title,
// category, tags, outcomeDate, created; for a case whose moment, method,
// calendar mode or rules cannot be read, that key (timeRules for the rules
// as a whole) is null and "unreadable" says why.
nlohmann::ordered_json summaryToJson(const CaseSummary& summary);

// A stored time as ISO 8601 UTC with milliseconds: "2024-03-05T06:07:08.000Z".
std::string isoTime(std::int64_t millisecondsSinceEpoch);

}  // namespace cases
