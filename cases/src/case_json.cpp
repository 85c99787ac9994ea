#include "cases/case_json.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "case_values.h"
#include "printing/rules_json.h"

namespace cases {

using nlohmann::ordered_json;

std::string isoTime(std::int64_t milliseconds) {
    using namespace std::chrono;
    constexpr std::int64_t Limit = 253402300799999;  // 9999-12-31 23:59:59.999 UTC, either side of 1970
    const sys_time<std::chrono::milliseconds> at{std::chrono::milliseconds{std::clamp(milliseconds, -Limit, Limit)}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

ordered_json caseToJson(const CaseRecord& r) {
    ordered_json c;
    c["moment"] = momentText(r.moment);
    c["method"] = detail::methodName(r.method);
    c["calendarMode"] = calendar::calendarModeName(r.calendarMode);
    c.update(printing::timeRulesJson(r.rules));
    c["title"] = r.title;
    c["category"] = r.category;
    c["question"] = r.question;
    c["reading"] = r.reading;
    c["outcome"] = r.outcome;
    c["outcomeDate"] = r.outcomeDate;
    c["tags"] = r.tags;
    c["created"] = isoTime(r.created);
    c["modified"] = isoTime(r.modified);
    ordered_json chart = ordered_json::parse(r.chartJson, nullptr, false);
    c["chart"] = chart.is_discarded() ? ordered_json() : std::move(chart);
    return c;
}

ordered_json summaryToJson(const CaseSummary& s) {
    ordered_json c;
    c["id"] = s.id;
    c["moment"] = momentText(s.moment);
    c["method"] = detail::methodName(s.method);
    c["calendarMode"] = calendar::calendarModeName(s.calendarMode);
    c.update(printing::timeRulesJson(s.rules));
    c["title"] = s.title;
    c["category"] = s.category;
    c["tags"] = s.tags;
    c["outcomeDate"] = s.outcomeDate;
    c["created"] = isoTime(s.created);
    // A stored value this program cannot read is not shown as another one.
    if (s.fault) {
        // A rule's field is named within its key ("place.longitude").
        c[s.fault->field.substr(0, s.fault->field.find('.'))] = nullptr;
        c["unreadable"] = s.fault->message;
    }
    return c;
}

}  // namespace cases
