#include "case_values.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "errors.h"
#include "printing/local_time.h"
#include "printing/moment_text.h"
#include "printing/plain_text.h"
#include "printing/rules_json.h"

namespace cases {

namespace {

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace

std::string momentText(const calendar::CivilMoment& m) { return printing::momentText(m); }

Result<calendar::CivilMoment> parseMomentText(std::string_view text) {
    const printing::MomentParse parsed = printing::parseMomentText(text);
    if (!parsed.moment) {
        Error e = detail::fieldError(Fault::BadMoment, "moment", text, parsed.error);
        e.momentFault = parsed.fault;
        return Result<calendar::CivilMoment>::failure(std::move(e));
    }
    return {parsed.moment, {}};
}

std::string localTimeText(std::int64_t milliseconds) {
    std::tm local{};
    char text[40];
    if (printing::localTime(static_cast<std::time_t>(milliseconds / 1000), local)) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }
    // A time the system's zone rules do not reach (Windows knows 1970..3000
    // only) is given in UTC, and says so; an imported file may hold one.
    using namespace std::chrono;
    constexpr std::int64_t Limit = 253402300799999;  // 9999-12-31 23:59:59.999 UTC, either side of 1970
    const sys_time<std::chrono::milliseconds> at{std::chrono::milliseconds{std::clamp(milliseconds, -Limit, Limit)}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(at - day)};
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

namespace detail {

std::string trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && isAsciiBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.substr(0, IdeographicSpace.size()) == IdeographicSpace) {
            text.remove_prefix(IdeographicSpace.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && isAsciiBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.size() >= IdeographicSpace.size() &&
                   text.substr(text.size() - IdeographicSpace.size()) == IdeographicSpace) {
            text.remove_suffix(IdeographicSpace.size());
        } else {
            break;
        }
    }
    return std::string(text);
}

std::vector<std::string> cleanTags(const std::vector<std::string>& tags) {
    std::vector<std::string> clean;
    for (const std::string& tag : tags) {
        std::string t = trimmed(tag);
        if (!t.empty() && std::find(clean.begin(), clean.end(), t) == clean.end()) clean.push_back(std::move(t));
    }
    return clean;
}

void requireUtf8(std::string_view field, std::string_view text) {
    if (printing::isWellFormedUtf8(text)) return;
    fail(fieldError(Fault::NotUtf8, field, text, "the " + std::string(field) + " is not valid UTF-8 text"));
}

namespace {

// One-line fields: no control characters.
void requireOneLine(std::string_view field, std::string_view text, const char* message) {
    if (hasControl(text)) fail(fieldError(Fault::NotOneLine, field, text, message));
}

}  // namespace

CaseDraft normalised(CaseDraft d) {
    const std::string moment = momentText(d.moment);
    const Result<calendar::CivilMoment> parsed = parseMomentText(moment);
    if (!parsed || *parsed != d.moment) {
        Error e = fieldError(
            Fault::BadMoment, "moment", moment,
            "the moment " + moment + " does not exist" + (parsed ? std::string() : " (" + parsed.error.message + ")"));
        e.momentFault = parsed ? printing::MomentTextFault::NotADate : parsed.error.momentFault;
        fail(std::move(e));
    }
    const struct {
        const char* field;
        const std::string& text;
    } texts[] = {{"title", d.title},     {"category", d.category}, {"question", d.question},
                 {"reading", d.reading}, {"outcome", d.outcome},   {"outcomeDate", d.outcomeDate}};
    for (const auto& t : texts) requireUtf8(t.field, t.text);
    for (const std::string& tag : d.tags) requireUtf8("tags", tag);

    d.title = trimmed(d.title);
    if (d.title.empty()) fail(fieldError(Fault::Missing, "title", "", "a case needs a title"));
    requireOneLine("title", d.title, "the title must be one line without control characters");
    d.category = trimmed(d.category);
    requireOneLine("category", d.category, "the category must be one line without control characters");
    d.outcomeDate = trimmed(d.outcomeDate);
    if (!d.outcomeDate.empty()) {
        const Result<calendar::CivilMoment> date = d.outcomeDate.find(' ') == std::string::npos
                                                       ? parseMomentText(d.outcomeDate)
                                                       : Result<calendar::CivilMoment>::failure(ErrorKind::BadInput, "");
        if (!date) {
            Error e = fieldError(Fault::BadOutcomeDate, "outcomeDate", d.outcomeDate,
                                 "the outcome date \"" + d.outcomeDate + "\" is no date" +
                                     (date.error.message.empty() ? std::string() : " (" + date.error.message + ")"));
            e.momentFault = date.error.momentFault ? date.error.momentFault : printing::MomentTextFault::NotADate;
            fail(std::move(e));
        }
        d.outcomeDate = momentText(*date).substr(0, 10);
    }
    for (const std::string& tag : d.tags) {
        if (tag.find(',') != std::string::npos) {
            fail(fieldError(Fault::HasComma, "tags", tag, "the tag \"" + tag + "\" contains a comma"));
        }
        requireOneLine("tags", tag, "a tag must be one line without control characters");
    }
    d.tags = cleanTags(d.tags);
    // The rules pass through the reader of their stored form, which checks
    // every value once for drafts, rows and import files alike.
    const printing::TimeRulesRead rules = printing::readTimeRules(printing::timeRulesJson(d.rules));
    if (!rules.rules) {
        Error e = fieldError(Fault::BadTimeRules, rules.field, rules.value, rules.error);
        e.detail = rules.error;
        fail(std::move(e));
    }
    d.rules = *rules.rules;
    return d;
}

std::string methodName(chart::ChartMethod method) { return std::string(chart::methodText(method)); }

std::string storedRulesText(const place::TimeRules& rules) {
    if (rules.isDefault()) return {};
    return printing::timeRulesJson(rules).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace detail

}  // namespace cases
