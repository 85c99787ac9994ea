#pragma once
// Checking and normalising what callers and import files give: titles, tags,
// dates, method and mode names, the place and clock rules.

#include <string>
#include <string_view>
#include <vector>

#include "cases/case_types.h"

namespace cases::detail {

// Without leading and trailing blanks (ASCII white space and the ideographic space).
std::string trimmed(std::string_view text);

// Tags trimmed, without empty ones and without repeats, in their order.
std::vector<std::string> cleanTags(const std::vector<std::string>& tags);

// The draft as it is stored: title and tags trimmed, outcome date in the
// YYYY-MM-DD form, rules normalised. Throws Failure (BadInput) naming the
// first fault and its field: an empty title, a moment that does not exist, a
// text that is no UTF-8, a tag with a comma, a rule out of range, …
CaseDraft normalised(CaseDraft draft);

// Throws Failure (BadInput, NotUtf8) naming `field` unless `text` is UTF-8.
void requireUtf8(std::string_view field, std::string_view text);

std::string methodName(chart::ChartMethod method);

// The rules as a case's row stores them: the compact JSON of their keys
// (printing/rules_json.h), empty for the default rules.
std::string storedRulesText(const place::TimeRules& rules);

}  // namespace cases::detail
