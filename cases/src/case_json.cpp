#include "cases/case_json.h"

#include <QDateTime>

#include "case_values.h"
#include "sql_support.h"

namespace cases {

using nlohmann::ordered_json;

std::string isoTime(std::int64_t milliseconds) {
    return detail::utf8(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toString(Qt::ISODateWithMs));
}

ordered_json caseToJson(const CaseRecord& r) {
    ordered_json c;
    c["moment"] = momentText(r.moment);
    c["method"] = detail::methodName(r.method);
    c["calendarMode"] = calendar::calendarModeName(r.calendarMode);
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
    c["title"] = s.title;
    c["category"] = s.category;
    c["tags"] = s.tags;
    c["outcomeDate"] = s.outcomeDate;
    c["created"] = isoTime(s.created);
    return c;
}

}  // namespace cases
