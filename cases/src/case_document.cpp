#include "case_document.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>

#include "case_values.h"
#include "cases/case_json.h"
#include "cases/case_library.h"
#include "chart/methods.h"
#include "errors.h"
#include "printing/rules_json.h"
#include "time_text.h"

namespace cases::detail {

using nlohmann::ordered_json;

namespace {

// The JSON type a value has, and in words.
ValueType typeOf(const ordered_json& value) {
    switch (value.type()) {
        case ordered_json::value_t::null: return ValueType::Null;
        case ordered_json::value_t::boolean: return ValueType::Boolean;
        case ordered_json::value_t::string: return ValueType::Text;
        case ordered_json::value_t::array: return ValueType::List;
        case ordered_json::value_t::object: return ValueType::Object;
        default: return ValueType::Number;
    }
}

std::string typeName(ValueType type) {
    switch (type) {
        case ValueType::Null: return "null";
        case ValueType::Boolean: return "true or false";
        case ValueType::Text: return "a text";
        case ValueType::List: return "a list";
        case ValueType::Object: return "an object";
        case ValueType::TextList: return "a list of texts";
        case ValueType::WholeNumber: return "a whole number";
        case ValueType::Number: return "a number";
        case ValueType::None: break;
    }
    return "nothing";
}

Error documentError(Fault fault, std::string message) {
    return makeError(ErrorKind::BadInput, fault, std::move(message));
}

// --- the first pass ---------------------------------------------------------

// The value types a reader of nlohmann's SAX interface names.
struct SaxTypes {
    using number_integer_t = ordered_json::number_integer_t;
    using number_unsigned_t = ordered_json::number_unsigned_t;
    using number_float_t = ordered_json::number_float_t;
    using string_t = ordered_json::string_t;
    using binary_t = ordered_json::binary_t;
};

// Walks the whole text once without keeping any of it: the nesting, the
// syntax, the numbers; and the format, version and number of cases of the
// top object. Where it stops at a fault it knows the case and the field.
class DocumentCheck : public SaxTypes {
public:
    std::optional<Error> fault;
    ValueType top = ValueType::None;
    std::string format;  // empty when missing or no text
    ValueType versionType = ValueType::None;
    std::string version;
    ValueType casesType = ValueType::None;
    std::size_t caseCount = 0;

    bool null() { return value(ValueType::Null, {}); }
    bool boolean(bool) { return value(ValueType::Boolean, {}); }
    bool number_integer(number_integer_t v) { return value(ValueType::WholeNumber, std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(ValueType::WholeNumber, std::to_string(v)); }
    bool number_float(number_float_t, const string_t& text) { return value(ValueType::Number, text); }
    bool string(string_t& v) { return value(ValueType::Text, v); }
    bool binary(binary_t&) { return value(ValueType::None, {}); }
    bool start_object(std::size_t) { return open(ValueType::Object); }
    bool start_array(std::size_t) { return open(ValueType::List); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        if (depth_ == 1) topKey_ = k;
        if (depth_ == 3) field_ = k;
        valuePending_ = true;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        Error e;
        if (ex.id == 406) {
            e = documentError(Fault::NumberOutOfRange, "a number in the file is too large or too small");
        } else if (what.find("ill-formed UTF-8") != std::string::npos ||
                   what.find("surrogate U+") != std::string::npos) {
            e = documentError(Fault::NotUtf8, "a text in the file is not valid UTF-8");
        } else {
            e = documentError(Fault::NotJson, "the file is not valid JSON: " + what);
        }
        e.offset = position;
        e.detail = what;
        locate(e);
        fault = std::move(e);
        return false;
    }

private:
    // Where a fault stands: the case, and its field when the fault is in
    // the field's value.
    void locate(Error& e) const {
        if (depth_ < 3 || !inCases_) return;
        e.caseNumber = caseCount;
        if (depth_ >= 3 && (depth_ > 3 || valuePending_)) e.field = field_;
        if (e.fault == Fault::NotUtf8 && !e.field.empty()) e.message = "\"" + e.field + "\" is not valid UTF-8 text";
        e.message = "case " + std::to_string(e.caseNumber) + ": " + e.message;
    }

    // A value at the current depth; containers open with it.
    bool value(ValueType type, const std::string& text) {
        if (depth_ == 0) top = type;
        // The first of keys given twice counts, as the second pass reads it.
        if (depth_ == 1 && !seen_.count(topKey_)) {
            seen_.insert(topKey_);
            if (topKey_ == "format") {
                format = type == ValueType::Text ? text : std::string();
            } else if (topKey_ == "version") {
                versionType = type;
                version = text;
            } else if (topKey_ == "cases") {
                casesType = type;
                casesOpening_ = type == ValueType::List;
            }
        }
        if (depth_ == 2 && inCases_) {
            ++caseCount;
            field_.clear();
        }
        if (depth_ == 3) valuePending_ = false;
        return true;
    }

    bool open(ValueType type) {
        value(type, {});
        if (casesOpening_) {
            casesOpening_ = false;
            inCases_ = true;
        }
        if (++depth_ > CaseLibrary::MaxImportDepth) {
            Error e = documentError(Fault::TooDeep, "the file nests its values more than " +
                                                        std::to_string(CaseLibrary::MaxImportDepth) + " levels deep");
            e.limit = CaseLibrary::MaxImportDepth;
            locate(e);
            fault = std::move(e);
            return false;
        }
        if (depth_ == 3) valuePending_ = false;
        return true;
    }

    bool close() {
        --depth_;
        if (depth_ == 1) inCases_ = false;
        if (depth_ == 3) valuePending_ = false;
        return true;
    }

    int depth_ = 0;
    std::string topKey_;
    std::set<std::string> seen_;  // the top object's keys so far
    std::string field_;           // the key of the current case's field
    bool casesOpening_ = false;
    bool inCases_ = false;
    bool valuePending_ = false;
};

// --- the second pass --------------------------------------------------------

// Builds each element of the top object's "cases" list as a value of its
// own, hands it on, and forgets it; everything else is skipped.
class CaseBuilder : public SaxTypes {
public:
    explicit CaseBuilder(std::function<void(ordered_json&&)> take) : take_(std::move(take)) {}

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(number_integer_t v) { return add(v); }
    bool number_unsigned(number_unsigned_t v) { return add(v); }
    bool number_float(number_float_t v, const string_t&) { return add(v); }
    bool string(string_t& v) { return add(std::move(v)); }
    bool binary(binary_t&) { return add(nullptr); }
    bool start_object(std::size_t) { return open(ordered_json::object()); }
    bool start_array(std::size_t) { return open(ordered_json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        if (depth_ == 1) topKey_ = k;
        if (building()) element_ = &(*stack_.back())[k];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Inside an element of the cases list (or at its start).
    bool building() const { return inCases_ && depth_ >= 2; }

    template <typename Value>
    ordered_json* place(Value&& v) {
        if (stack_.empty()) {
            root_ = ordered_json(std::forward<Value>(v));
            return &root_;
        }
        ordered_json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<Value>(v));
            return &parent.back();
        }
        *element_ = ordered_json(std::forward<Value>(v));
        return element_;
    }

    template <typename Value>
    bool add(Value&& v) {
        if (!building()) return true;
        place(std::forward<Value>(v));
        if (stack_.empty()) take_(std::move(root_));
        return true;
    }

    bool open(ordered_json&& container) {
        if (depth_ == 1 && topKey_ == "cases" && container.is_array() && !casesRead_) {
            inCases_ = casesRead_ = true;
        } else if (building()) {
            stack_.push_back(place(std::move(container)));
        }
        ++depth_;
        return true;
    }

    bool close() {
        --depth_;
        if (depth_ == 1) {
            inCases_ = false;
        } else if (building() && !stack_.empty()) {
            stack_.pop_back();
            if (stack_.empty()) take_(std::move(root_));
        }
        return true;
    }

    std::function<void(ordered_json&&)> take_;
    int depth_ = 0;
    std::string topKey_;
    bool inCases_ = false;
    bool casesRead_ = false;
    ordered_json root_;
    std::vector<ordered_json*> stack_;
    ordered_json* element_ = nullptr;
};

// Reads the fields of one case, naming the case in every fault.
class EntryReader {
public:
    EntryReader(const ordered_json& entry, std::size_t number)
        : entry_(entry), number_(number), where_("case " + std::to_string(number)) {}

    [[noreturn]] void refuse(Error e) const {
        e.caseNumber = number_;
        e.message = where_ + ": " + e.message;
        fail(std::move(e));
    }
    [[noreturn]] void wrongType(const std::string& field, ValueType expected, ValueType found,
                                const std::string& message) const {
        Error e = documentError(Fault::WrongType, message);
        e.field = field;
        e.expected = expected;
        e.found = found;
        refuse(std::move(e));
    }

    std::string text(const char* key, bool required) const {
        const auto it = entry_.find(key);
        if (it == entry_.end() || it->is_null()) {
            if (required) refuse(fieldError(Fault::Missing, key, "", std::string("\"") + key + "\" is missing"));
            return {};
        }
        if (!it->is_string()) {
            wrongType(key, ValueType::Text, typeOf(*it),
                      std::string("\"") + key + "\" must be a text, not " + typeName(typeOf(*it)));
        }
        return it->get<std::string>();
    }

    std::vector<std::string> list(const char* key) const {
        std::vector<std::string> items;
        const auto it = entry_.find(key);
        if (it == entry_.end() || it->is_null()) return items;
        if (!it->is_array()) {
            wrongType(key, ValueType::TextList, typeOf(*it),
                      std::string("\"") + key + "\" must be a list of texts, not " + typeName(typeOf(*it)));
        }
        for (const ordered_json& item : *it) {
            if (!item.is_string()) {
                wrongType(key, ValueType::TextList, typeOf(item),
                          std::string("\"") + key + "\" must hold texts only, not " + typeName(typeOf(item)));
            }
            items.push_back(item.get<std::string>());
        }
        return items;
    }

    std::int64_t time(const char* key) const {
        const std::string value = text(key, false);
        if (value.empty()) return 0;
        const std::optional<std::int64_t> t = parseIsoTime(value);
        if (!t) {
            refuse(fieldError(Fault::NotATime, key, value,
                              std::string("\"") + key + "\" is no ISO 8601 time: \"" + value + "\""));
        }
        return *t;
    }

    std::string chart() const {
        const auto it = entry_.find("chart");
        if (it == entry_.end() || it->is_null()) return {};
        if (!it->is_object()) {
            wrongType("chart", ValueType::Object, typeOf(*it),
                      "\"chart\" must be an object, not " + typeName(typeOf(*it)));
        }
        return it->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }

    // Names the case in a fault found by the shared checks.
    template <typename F>
    auto checked(F&& check) const {
        try {
            return check();
        } catch (const Failure& f) {
            refuse(f.error);
        }
    }

private:
    const ordered_json& entry_;
    std::size_t number_;
    std::string where_;
};

DocumentCase readCase(const ordered_json& entry, std::size_t number) {
    const EntryReader read(entry, number);
    if (!entry.is_object()) {
        Error e = documentError(Fault::EntryNotObject, "must be an object, not " + typeName(typeOf(entry)));
        e.expected = ValueType::Object;
        e.found = typeOf(entry);
        read.refuse(std::move(e));
    }
    DocumentCase c;
    CaseDraft& d = c.draft;
    const std::string moment = read.text("moment", true);
    const Result<calendar::CivilMoment> parsed = parseMomentText(moment);
    if (!parsed) {
        Error e = parsed.error;
        e.message = "moment \"" + moment + "\": " + e.message;
        read.refuse(std::move(e));
    }
    d.moment = *parsed;
    const std::string method = read.text("method", true);
    const auto m = chart::methodFromName(method);
    if (!m) {
        read.refuse(fieldError(Fault::UnknownMethod, "method", method,
                               "unknown method \"" + method + "\" (" + chart::methodNameList(", ", " or ") + ")"));
    }
    d.method = *m;
    const std::string mode = read.text("calendarMode", false);
    if (!mode.empty()) {
        const auto cm = calendar::calendarModeFromName(mode);
        if (!cm) {
            read.refuse(fieldError(Fault::UnknownCalendarMode, "calendarMode", mode,
                                   "unknown calendar mode \"" + mode + "\" (astronomical or formula)"));
        }
        d.calendarMode = *cm;
    }
    const printing::TimeRulesRead rules = printing::readTimeRules(entry);
    if (!rules.rules) {
        Error e = fieldError(Fault::BadTimeRules, rules.field, rules.value, rules.error);
        e.detail = rules.error;
        read.refuse(std::move(e));
    }
    d.rules = *rules.rules;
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
    c.draft = read.checked([&] { return normalised(std::move(d)); });
    return c;
}

}  // namespace

std::string writeDocument(const std::vector<CaseRecord>& records, std::int64_t exportedAt) {
    const bool rules =
        std::any_of(records.begin(), records.end(), [](const CaseRecord& r) { return !r.rules.isDefault(); });
    ordered_json doc;
    doc["format"] = DocumentFormat;
    doc["version"] = rules ? DocumentVersion : DocumentVersionWithoutRules;
    doc["exported"] = isoTime(exportedAt);
    ordered_json list = ordered_json::array();
    for (const CaseRecord& r : records) list.push_back(caseToJson(r));
    doc["cases"] = std::move(list);
    return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::size_t checkDocument(const std::string& text) {
    DocumentCheck check;
    ordered_json::sax_parse(text, &check);
    if (check.fault) fail(std::move(*check.fault));
    if (check.top != ValueType::Object) {
        fail(documentError(Fault::NotAnExport, "the file holds " + typeName(check.top) + ", not a case export object"));
    }
    if (check.format != DocumentFormat) {
        fail(documentError(
            Fault::NotAnExport,
            std::string("the file is no qmpan case export (it lacks \"format\": \"") + DocumentFormat + "\")"));
    }
    if (check.versionType != ValueType::WholeNumber) {
        Error e = documentError(Fault::VersionNotWhole,
                                "\"version\" must be a whole number" + (check.versionType == ValueType::None
                                                                            ? std::string(" and is missing")
                                                                            : ", not " + typeName(check.versionType)));
        e.field = "version";
        e.expected = ValueType::WholeNumber;
        e.found = check.versionType;
        fail(std::move(e));
    }
    if (check.version != std::to_string(DocumentVersionWithoutRules) &&
        check.version != std::to_string(DocumentVersion)) {
        Error e = documentError(Fault::UnknownVersion, "unknown format version " + check.version +
                                                           " (this program reads versions " +
                                                           std::to_string(DocumentVersionWithoutRules) + " to " +
                                                           std::to_string(DocumentVersion) + ")");
        e.value = check.version;
        e.limit = DocumentVersion;
        fail(std::move(e));
    }
    if (check.casesType != ValueType::List) {
        Error e = documentError(
            Fault::CasesNotAList,
            "\"cases\" must be a list" + (check.casesType == ValueType::None ? std::string(" and is missing")
                                                                             : ", not " + typeName(check.casesType)));
        e.field = "cases";
        e.expected = ValueType::List;
        e.found = check.casesType;
        fail(std::move(e));
    }
    return check.caseCount;
}

void readDocument(const std::string& text, const std::function<void(DocumentCase&&, std::size_t)>& take) {
    std::size_t number = 0;
    CaseBuilder builder([&](ordered_json&& entry) {
        ++number;
        take(readCase(entry, number), number);
    });
    ordered_json::sax_parse(text, &builder);
}

}  // namespace cases::detail
