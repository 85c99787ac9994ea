#pragma once
// The library's tables, the migrations that bring any earlier file up to
// date, and how a file is known as a case library. The file's schema version
// is PRAGMA user_version: 0 is an empty file.
//
//   1  cases with their tags as one comma-separated text; no outcome date
//   2  categories as an editable table, tags as rows, the charts in a table
//      of their own, outcome dates, deleting that can be undone, and the
//      full-text index
//   3  the method is checked against the program's method table, not by the
//      schema; the file carries the program's mark (PRAGMA application_id)
//   4  each case keeps the place and clock rules it was charted by
//      (time_rules: the JSON of their keys, NULL for the default rules)

#include <cstdint>
#include <optional>

#include "sqlite_db.h"

namespace cases::detail {

inline constexpr int SchemaVersion = 4;

// PRAGMA application_id of a case library: "qmpn". Files of versions 1 and
// 2 have none and are known by their tables; they get it when they are
// brought up to date.
inline constexpr std::int32_t ApplicationId = 0x716D706E;

int schemaVersion(const Database& db);

// Runs the migrations from the file's version up to `target` in one
// transaction, and marks the file. Throws SqlFailure (nothing changed) when
// one fails.
void migrate(const Database& db, int target = SchemaVersion);

// What an SQLite file is, as far as this library can tell.
enum class Identity {
    Empty,    // no tables and no version: a new file, or one another program is just making a library of
    Ours,     // a case library this program can open (marked, or a version 1 or 2 with its tables)
    Newer,    // a case library of a newer program
    Foreign,  // anything else
};
struct Recognition {
    Identity identity = Identity::Foreign;
    int version = 0;
};
Recognition recognise(const Database& db);

// Writes the full-text row of one case (or of every case) from its fields
// and tags. Inside the caller's transaction.
void refreshSearchText(const Database& db, std::optional<std::int64_t> id);

}  // namespace cases::detail
