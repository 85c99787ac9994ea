#pragma once
// The export document: every case of a library (or a choice of them) as one
// JSON object, and reading such a document back with every fault named.
//
//   {"format": "qmpan-cases", "version": 1, "exported": "2024-03-05T06:07:08.000Z",
//    "cases": [{"moment": "2024-03-05 14:07", "method": "拆补", "calendarMode": "astronomical",
//               "title": …, "category": …, "question": …, "reading": …, "outcome": …,
//               "outcomeDate": "2024-04-01" or "", "tags": […],
//               "created": ISO time, "modified": ISO time, "chart": {qmchart's chart JSON}}, …]}

#include <cstdint>
#include <string>
#include <vector>

#include "cases/case_types.h"

namespace cases::detail {

inline constexpr const char* DocumentFormat = "qmpan-cases";
inline constexpr int DocumentVersion = 1;

struct DocumentCase {
    CaseDraft draft;        // normalised
    std::string chartJson;  // empty when the document has no chart: computed at import
    std::int64_t created = 0;   // 0 when the document does not say
    std::int64_t modified = 0;
};

std::string writeDocument(const std::vector<CaseRecord>& cases, std::int64_t exportedAt);

// Throws Failure (BadInput) naming the first fault: bad JSON, a wrong type, an
// unknown format version, a moment out of range or no real date, …
std::vector<DocumentCase> readDocument(const std::string& text);

}  // namespace cases::detail
