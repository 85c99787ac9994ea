#pragma once
// Reading and writing one case's rows: the cases row, its tags and its
// full-text row. Used inside the caller's transaction.

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdint>
#include <string>
#include <vector>

#include "cases/case_types.h"

namespace cases::detail {

// What a query selects, in this order, for recordFrom(); the case table is
// named c.
inline constexpr const char* RecordSelect =
    "SELECT c.id, c.moment, c.method, c.calendar_mode, c.title, coalesce(c.category, ''), c.question, "
    "c.reading, c.outcome, coalesce(c.outcome_date, ''), c.created, c.modified, h.chart_json "
    "FROM cases c JOIN case_charts h ON h.case_id = c.id";

// The record of the current row of a query made with RecordSelect; the tags
// are read with tagsOf().
CaseRecord recordFrom(const QSqlQuery& query);
std::vector<std::string> tagsOf(const QSqlDatabase& db, std::int64_t id);

// Binds the nine fields a draft writes (moment, method, calendar mode, title,
// category, question, reading, outcome, outcome date), in that order.
void bindDraftFields(QSqlQuery& query, const CaseDraft& draft);

// Inserts a normalised case; gives its id.
std::int64_t insertCase(const QSqlDatabase& db, const CaseDraft& draft, const std::string& chartJson,
                        std::int64_t created, std::int64_t modified);
void writeTags(const QSqlDatabase& db, std::int64_t id, const std::vector<std::string>& tags);

// Throws Failure (BadInput) unless the category is empty or in the list.
void requireCategory(const QSqlDatabase& db, const std::string& category);

// "[1,2,3]": a list of ids bound as one value and read by json_each().
std::string idList(const std::vector<std::int64_t>& ids);

std::int64_t nowMilliseconds();

}  // namespace cases::detail
