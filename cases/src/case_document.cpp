#include "case_document.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "case_values.h"
#include "cases/case_json.h"
#include "chart/methods.h"
#include "sql_support.h"

namespace cases::detail {

using nlohmann::ordered_json;

namespace {

// The JSON type a value has, in words.
std::string typeName(const ordered_json& value) {
    switch (value.type()) {
    case ordered_json::value_t::null: return "null";
    case ordered_json::value_t::boolean: return "true or false";
    case ordered_json::value_t::string: return "a text";
    case ordered_json::value_t::array: return "a list";
    case ordered_json::value_t::object: return "an object";
    default: return "a number";
    }
}

// Reads the fields of one case, naming the case in every fault.
class EntryReader {
public:
    EntryReader(const ordered_json& entry, std::size_t index) : entry_(entry), where_("case " + std::to_string(index + 1)) {}

    [[noreturn]] void refuse(const std::string& what) const { fail(ErrorKind::BadInput, where_ + ": " + what); }

    std::string text(const char* key, bool required) const {
        const auto it = entry_.find(key);
        if (it == entry_.end() || it->is_null()) {
            if (required) refuse(std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string()) refuse(std::string("\"") + key + "\" must be a text, not " + typeName(*it));
        return it->get<std::string>();
    }

    std::vector<std::string> list(const char* key) const {
        std::vector<std::string> items;
        const auto it = entry_.find(key);
        if (it == entry_.end() || it->is_null()) return items;
        if (!it->is_array()) refuse(std::string("\"") + key + "\" must be a list of texts, not " + typeName(*it));
        for (const ordered_json& item : *it) {
            if (!item.is_string()) refuse(std::string("\"") + key + "\" must hold texts only, not " + typeName(item));
            items.push_back(item.get<std::string>());
        }
        return items;
    }

    std::int64_t time(const char* key) const {
        const std::string value = text(key, false);
        if (value.empty()) return 0;
        const QDateTime t = QDateTime::fromString(qs(value), Qt::ISODateWithMs);
        if (!t.isValid()) refuse(std::string("\"") + key + "\" is no ISO 8601 time: \"" + value + "\"");
        return t.toMSecsSinceEpoch();
    }

    std::string chart() const {
        const auto it = entry_.find("chart");
        if (it == entry_.end() || it->is_null()) return {};
        if (!it->is_object()) refuse("\"chart\" must be an object, not " + typeName(*it));
        return it->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }

    // Prefixes a fault found by the shared checks with the case's place.
    template <typename F>
    auto checked(F&& check) const {
        try {
            return check();
        } catch (const Failure& f) {
            refuse(f.error.message);
        }
    }

private:
    const ordered_json& entry_;
    std::string where_;
};

DocumentCase readCase(const ordered_json& entry, std::size_t index) {
    const EntryReader read(entry, index);
    if (!entry.is_object()) read.refuse("must be an object, not " + typeName(entry));
    DocumentCase c;
    CaseDraft& d = c.draft;
    const std::string moment = read.text("moment", true);
    const Result<calendar::CivilMoment> parsed = parseMomentText(moment);
    if (!parsed) read.refuse("moment \"" + moment + "\": " + parsed.error.message);
    d.moment = *parsed;
    const std::string method = read.text("method", true);
    const auto m = chart::methodFromName(method);
    if (!m) read.refuse("unknown method \"" + method + "\" (" + chart::methodNameList(", ", " or ") + ")");
    d.method = *m;
    const std::string mode = read.text("calendarMode", false);
    if (!mode.empty()) {
        const auto cm = calendar::calendarModeFromName(mode);
        if (!cm) read.refuse("unknown calendar mode \"" + mode + "\" (astronomical or formula)");
        d.calendarMode = *cm;
    }
    d.title = read.text("title", true);
    d.category = read.text("category", false);
    d.question = read.text("question", false);
    d.reading = read.text("reading", false);
    d.outcome = read.text("outcome", false);
    d.outcomeDate = read.text("outcomeDate", false);
    d.tags = read.list("tags");
    c.created = read.time("created");
    c.modified = read.time("modified");
    c.chartJson = read.chart();
    c.draft = read.checked([&] { return normalised(d); });
    return c;
}

}  // namespace

std::string writeDocument(const std::vector<CaseRecord>& records, std::int64_t exportedAt) {
    ordered_json doc;
    doc["format"] = DocumentFormat;
    doc["version"] = DocumentVersion;
    doc["exported"] = isoTime(exportedAt);
    ordered_json list = ordered_json::array();
    for (const CaseRecord& r : records) list.push_back(caseToJson(r));
    doc["cases"] = std::move(list);
    return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::vector<DocumentCase> readDocument(const std::string& text) {
    ordered_json doc;
    try {
        doc = ordered_json::parse(text);
    } catch (const ordered_json::parse_error& e) {
        std::string what = e.what();
        if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        fail(ErrorKind::BadInput, "the file is not valid JSON: " + what);
    }
    if (!doc.is_object()) fail(ErrorKind::BadInput, "the file holds " + typeName(doc) + ", not a case export object");
    const auto format = doc.find("format");
    if (format == doc.end() || *format != DocumentFormat) {
        fail(ErrorKind::BadInput, std::string("the file is no qmpan case export (it lacks \"format\": \"") +
                                      DocumentFormat + "\")");
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        fail(ErrorKind::BadInput, "\"version\" must be a whole number" +
                                      (version == doc.end() ? std::string(" and is missing") : ", not " + typeName(*version)));
    }
    if (*version != DocumentVersion) {
        fail(ErrorKind::BadInput, "unknown format version " + version->dump() + " (this program reads version " +
                                      std::to_string(DocumentVersion) + ")");
    }
    const auto list = doc.find("cases");
    if (list == doc.end() || !list->is_array()) {
        fail(ErrorKind::BadInput, "\"cases\" must be a list" +
                                      (list == doc.end() ? std::string(" and is missing") : ", not " + typeName(*list)));
    }
    std::vector<DocumentCase> cases;
    cases.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) cases.push_back(readCase((*list)[i], i));
    return cases;
}

}  // namespace cases::detail
