#pragma once
// Why an operation of the case library failed: a kind (what the caller may
// do about it), the fault itself, and its details, so that each program can
// word it in its own language. `message` is the library's own English
// sentence, which the command line prints.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "printing/moment_text.h"

namespace cases {

enum class ErrorKind {
    BadInput,     // the data given is wrong: an empty title, an unknown category, a malformed import file
    NotFound,     // no (live) case or category by that name
    ReadOnly,     // the library or its folder cannot be written
    DiskFull,     // the disk holding the library has no room left
    Busy,         // another program holds the library; trying again may work
    Damaged,      // the library file is damaged
    NotALibrary,  // the file at the path is no case library; it was left untouched
    Newer,        // the library was written by a newer version of the program; left untouched
    Unreadable,   // a stored case holds a moment, method, calendar or rule this program cannot read
    Storage,      // any other failure of the database or of a file
};

// What exactly went wrong. The details each fault fills are named with it.
enum class Fault {
    None,
    // --- opening (path) ---
    NoPath,
    PathIsFolder,
    FolderMissing,
    NotWritable,
    NotSqlite,        // the file is not an SQLite database (or its first page is destroyed)
    ForeignDatabase,  // an SQLite database of another program
    NewerSchema,      // value: the file's schema version; limit: the newest this program knows
    CannotSetAside,   // systemError
    NoWriteAheadLog,
    BrokenReference,  // detail: the table
    // --- values of a case (field; value where there is one) ---
    Missing,              // a required field is empty or absent
    NotOneLine,           // control characters in a one-line field
    NotUtf8,              // the text is not valid UTF-8
    HasComma,             // a tag with a comma (value)
    BadMoment,            // value; momentFault
    BadOutcomeDate,       // value; momentFault
    UnknownMethod,        // value
    UnknownCalendarMode,  // value
    BadTimeRules,         // field (timeBasis, ziRule, place, or place.longitude, place.name …), value; detail: why
    UnknownCategory,      // value; detail: the categories there are, blank-separated
    CategoryExists,       // value
    NothingChosen,
    TooManyWords,  // limit
    // --- cases that are not there ---
    NoSuchCase,       // caseId
    CasesGone,        // some of the chosen cases no longer exist
    NoSuchCategory,   // value
    UnreadableField,  // caseId, field (moment, method, calendarMode, a rule's as BadTimeRules, timeRules), value
    // --- files (path, systemError) ---
    CannotRead,
    CannotWrite,   // the file cannot be made or opened for writing
    WriteFailed,   // writing or replacing it failed on the way; nothing was replaced
    NotAFile,      // the path is a folder, a device or a pipe
    FileTooLarge,  // limit: bytes
    // --- the import document (caseNumber where a case is at fault) ---
    NotJson,           // offset; detail: the parser's own words
    TooDeep,           // limit: levels
    NumberOutOfRange,  // offset
    NotAnExport,       // "format" missing or another one
    VersionNotWhole,   // found
    UnknownVersion,    // value
    CasesNotAList,     // found (None: missing)
    EntryNotObject,    // found
    WrongType,         // field, expected, found
    NotATime,          // field, value
    // --- the database ---
    Database,  // sqliteCode; detail: SQLite's own words
};

// The type of a JSON value, where an import file holds the wrong one.
enum class ValueType { None, Null, Boolean, Number, WholeNumber, Text, List, TextList, Object };

struct Error {
    ErrorKind kind = ErrorKind::Storage;
    Fault fault = Fault::None;
    std::string message;  // the whole account in English

    // Details; each fault fills those named with it.
    std::string path;            // the file concerned
    std::size_t caseNumber = 0;  // an import file's case, counted from 1; 0 for none
    std::int64_t caseId = 0;     // a stored case
    // The field at fault, by its key in an export file: title, category,
    // question, reading, outcome, outcomeDate, tags, moment, method,
    // calendarMode, timeBasis, ziRule, place (a key within it as
    // "place.longitude"), created, modified, chart; "search" for a search
    // text; "timeRules" for a case's stored rules as a whole.
    std::string field;
    std::string value;  // the value at fault, as given
    std::optional<printing::MomentTextFault> momentFault;
    ValueType expected = ValueType::None;
    ValueType found = ValueType::None;
    std::int64_t limit = 0;    // the limit passed: bytes, levels, words, a schema version
    std::uint64_t offset = 0;  // where in a file, in bytes from its start
    int systemError = 0;       // errno (on Windows, the C library's errno too)
    int sqliteCode = 0;        // SQLite's extended result code
    std::string detail;        // the system's, SQLite's or the parser's own words, untranslated
};

}  // namespace cases
