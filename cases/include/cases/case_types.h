#pragma once
// The values the case library takes and gives: a case as a form fills it, a
// stored case, a row of the case list, a search, and the result of an
// operation. Plain C++; every text is UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "cases/case_error.h"
#include "chart/chart.h"
#include "place/rules.h"

namespace cases {

// A value or the error that stopped it.
template <typename T>
struct Result {
    std::optional<T> value;
    Error error;  // meaningful only when there is no value

    static Result failure(ErrorKind kind, std::string message) {
        Error e;
        e.kind = kind;
        e.message = std::move(message);
        return {std::nullopt, std::move(e)};
    }
    static Result failure(Error e) { return {std::nullopt, std::move(e)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

struct Done {};
using Status = Result<Done>;
inline Status done() { return {Done{}, {}}; }

// The categories a new library starts with; the list can be edited.
inline constexpr std::string_view DefaultCategories[] = {"求财", "婚姻", "疾病", "出行", "官司", "失物", "考试", "其他"};

// What a save form gives: enough to recompute the chart, and the notes.
struct CaseDraft {
    calendar::CivilMoment moment;  // as the rules read it: the clock reading at their place
    chart::ChartMethod method = chart::ChartMethod::ChaiBu;
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;
    // The place and clock the chart was read by; stored normalised
    // (place::normalisedRules), so a place the 北京时间 basis does not read
    // is not kept.
    place::TimeRules rules = {};
    std::string title;        // required; leading and trailing blanks are dropped
    std::string category;     // one of the library's categories, or empty for none
    std::string question;
    std::string reading;
    std::string outcome;
    std::string outcomeDate;  // "YYYY-MM-DD", or empty while the outcome is unknown
    std::vector<std::string> tags;  // no commas, no control characters; blanks dropped, repeats dropped
};

// A stored case.
struct CaseRecord : CaseDraft {
    std::int64_t id = 0;
    std::string chartJson;    // qmchart's JSON of the chart as it was computed at saving
    std::int64_t created = 0;   // milliseconds since 1970-01-01 UTC
    std::int64_t modified = 0;  // likewise; changes with every edit
};

// One row of the case list: everything but the long texts and the chart.
struct CaseSummary {
    // Set when the stored moment, method, calendar mode or rules cannot be
    // read (ErrorKind::Unreadable); those fields below then hold defaults,
    // not the case's.
    std::optional<Error> fault;
    std::int64_t id = 0;
    calendar::CivilMoment moment;
    chart::ChartMethod method = chart::ChartMethod::ChaiBu;
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;
    place::TimeRules rules = {};
    std::string title;
    std::string category;
    std::string question;
    std::string outcomeDate;
    std::vector<std::string> tags;
    std::int64_t created = 0;
    std::int64_t modified = 0;
};

enum class CaseOrder { Saved, Modified, Moment, Title };

// The most different words a search takes.
inline constexpr std::size_t MaxSearchWords = 64;

// A search of the case list. Every condition given must hold.
struct CaseQuery {
    // Words separated by blanks; each must occur in the title, question,
    // reading, outcome or a tag (any length, Chinese or not; letter case of
    // ASCII is ignored). A word given twice counts once; more than
    // MaxSearchWords different words are refused. The text is only ever
    // searched for, never parsed.
    std::string text;
    std::string category;                       // empty: any
    std::optional<chart::ChartMethod> method;   // none: any
    std::string tag;                            // empty: any; else cases with exactly this tag
    std::optional<calendar::CivilMoment> from;  // the case's moment at or after this minute
    std::optional<calendar::CivilMoment> to;    // the case's moment at or before this minute
    CaseOrder order = CaseOrder::Saved;
    bool descending = true;                     // newest (or last) first
    int offset = 0;
    int limit = 100;                            // 0 or less: every matching case
};

// One page of a search and the number of all matching cases.
struct CasePage {
    std::vector<CaseSummary> cases;
    int total = 0;
};

struct ImportReport {
    std::vector<std::int64_t> addedIds;
    // Duplicates of a case already there (or earlier in the file): the same
    // moment, method, rules and title.
    std::vector<std::string> skippedTitles;
};

// "YYYY-MM-DD HH:MM", the year with four digits.
std::string momentText(const calendar::CivilMoment& moment);
// Reads momentText's form (a date alone means 00:00); the moment must exist
// as the chart reads it (years 100..9999, Julian before 1582-10-15). On
// failure the error says what is wrong.
Result<calendar::CivilMoment> parseMomentText(std::string_view text);

// A stored time as local "YYYY-MM-DD HH:MM:SS".
std::string localTimeText(std::int64_t millisecondsSinceEpoch);

}  // namespace cases
