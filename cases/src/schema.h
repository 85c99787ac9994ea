#pragma once
// The library's tables and the migrations that bring any earlier file up to
// date. The file's schema version is PRAGMA user_version: 0 is an empty file.
//
//   1  cases with their tags as one comma-separated text; no outcome date
//   2  categories as an editable table, tags as rows, the charts in a table
//      of their own, outcome dates, deleting that can be undone, and the
//      full-text index
//   3  the method check names 置闰 and 茅山 too (every row of the method table)

#include <QSqlDatabase>

#include <cstdint>
#include <optional>

namespace cases::detail {

inline constexpr int SchemaVersion = 3;

int schemaVersion(const QSqlDatabase& db);

// Runs the migrations from the file's version up to `target` in one
// transaction. Throws SqlFailure (nothing changed) when one fails.
void migrate(const QSqlDatabase& db, int target = SchemaVersion);

// Writes the full-text row of one case (or of every case) from its fields
// and tags. Inside the caller's transaction.
void refreshSearchText(const QSqlDatabase& db, std::optional<std::int64_t> id);

}  // namespace cases::detail
