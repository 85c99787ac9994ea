#pragma once
// A case's rows: the columns it is stored in (named here once), reading a
// row into a record, and writing a case's row, tags and full-text row. Used
// inside the caller's transaction.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case_types.h"
#include "sqlite_db.h"

namespace cases::detail {

// The columns a case is read from, in the order of a row of recordQuery()
// and summaryQuery(). Moment to OutcomeDate are what a draft writes, in the
// order bindDraft() binds them.
enum Column : int {
    Id,
    Moment,
    Method,
    CalendarModeColumn,
    TimeRulesColumn,
    Title,
    Category,
    Question,
    Reading,
    Outcome,
    OutcomeDate,
    Created,
    Modified,
    ChartJson,
    ColumnCount
};

// The stored name of each column (ChartJson lives in case_charts).
inline constexpr std::array<std::string_view, ColumnCount> ColumnNames = {
    "id",       "moment",  "method",  "calendar_mode", "time_rules", "title",    "category",
    "question", "reading", "outcome", "outcome_date",  "created",    "modified", "chart_json"};

// "SELECT <every column> FROM cases c JOIN case_charts h …": one case whole.
// Conditions on c follow.
const std::string& recordQuery();
// "SELECT <the columns of a list row> FROM cases c": the long notes and the
// chart come back empty.
const std::string& summaryQuery();

// A row of either query. `fault` is set when the stored moment, method,
// calendar mode or rules cannot be read; the record then holds the defaults
// there.
struct StoredRow {
    CaseRecord record;
    std::optional<Error> fault;
};
StoredRow readRow(const Statement& row);
CaseSummary summaryOf(StoredRow&& row);

std::vector<std::string> tagsOf(const Database& db, std::int64_t id);

// Binds the columns Moment..OutcomeDate of a draft, in their order.
void bindDraft(Statement& statement, const CaseDraft& draft);

// Inserts a normalised case; gives its id.
std::int64_t insertCase(const Database& db, const CaseDraft& draft, const std::string& chartJson, std::int64_t created,
                        std::int64_t modified);
// Replaces the draft columns of a live case; false when there is none by that id.
bool updateCaseRow(const Database& db, std::int64_t id, const CaseDraft& draft, std::int64_t modified);
void writeTags(const Database& db, std::int64_t id, const std::vector<std::string>& tags);

// Throws Failure (BadInput) unless the category is empty or in the list.
void requireCategory(const Database& db, const std::string& category);

// "[1,2,3]": a list of ids bound as one value and read by json_each().
std::string idList(const std::vector<std::int64_t>& ids);

std::int64_t nowMilliseconds();

}  // namespace cases::detail
