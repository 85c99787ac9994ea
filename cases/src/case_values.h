#pragma once
// Checking and normalising what callers and import files give: titles, tags,
// dates, method and mode names.

#include <optional>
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
// YYYY-MM-DD form. Throws Failure (BadInput) naming the first fault: an empty
// title, a moment that does not exist, a tag with a comma, …
CaseDraft normalised(const CaseDraft& draft);

std::string methodName(chart::ChartMethod method);
std::optional<chart::ChartMethod> methodFromName(std::string_view name);

}  // namespace cases::detail
