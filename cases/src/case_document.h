#pragma once
// The export document: every case of a library (or a choice of them) as one
// JSON object, and reading such a document back with every fault named.
//
//   {"format": "qmpan-cases", "version": 1, "exported": "2024-03-05T06:07:08.000Z",
//    "cases": [{"moment": "2024-03-05 14:07", "method": "拆补", "calendarMode": "astronomical",
//               "title": …, "category": …, "question": …, "reading": …, "outcome": …,
//               "outcomeDate": "2024-04-01" or "", "tags": […],
//               "created": ISO time, "modified": ISO time, "chart": {qmchart's chart JSON}}, …]}
//
// A case charted by other than the default rules has their keys after
// "calendarMode" ("timeBasis", "place", "ziRule", as the chart JSON writes
// them; printing/rules_json.h), and the document is then version 2, which a
// program that would read the case as Beijing time refuses. A document
// whose cases all have the default rules stays version 1, as before; a case
// without the keys has the default rules.
//
// A document is read in two passes over its text, neither of which builds
// more than one case at a time or recurses with the nesting: the first
// checks that it is JSON (nested at most CaseLibrary::MaxImportDepth deep,
// with numbers a double can hold) of this format and version, the second
// reads the cases one by one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cases/case_types.h"

namespace cases::detail {

inline constexpr const char* DocumentFormat = "qmpan-cases";
// The newest version, and the one written when no case has rules of its own.
inline constexpr int DocumentVersion = 2;
inline constexpr int DocumentVersionWithoutRules = 1;

struct DocumentCase {
    CaseDraft draft;        // normalised
    std::string chartJson;  // empty when the document has no chart: computed at import
    std::int64_t created = 0;   // 0 when the document does not say
    std::int64_t modified = 0;
};

std::string writeDocument(const std::vector<CaseRecord>& cases, std::int64_t exportedAt);

// The first pass: throws Failure (BadInput) naming the first fault of the
// text as a whole: bad JSON, nesting too deep, a number out of range, no
// case export, an unknown format version. Gives the number of cases.
std::size_t checkDocument(const std::string& text);

// The second pass, over a text checkDocument() took: hands each case to
// `take` as it is read, with its place (from 1). Throws Failure (BadInput)
// naming the case and the field of the first fault: a wrong type, a moment
// out of range or no real date, a rule that cannot be read, …
void readDocument(const std::string& text, const std::function<void(DocumentCase&&, std::size_t number)>& take);

}  // namespace cases::detail
