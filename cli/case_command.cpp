#include "case_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_mode.h"
#include "cases/case_json.h"
#include "cases/case_library.h"
#include "cases/chart_check.h"
#include "cases/tag_text.h"
#include "chart/methods.h"
#include "output_status.h"
#include "place/rules.h"
#include "place_options.h"
#include "printing/plain_text.h"

namespace {

// Exit statuses: 2 for a bad argument or input file, 1 when the library or
// the output cannot be read or written.
constexpr int BadArgument = 2;
constexpr int Failed = 1;

int statusOf(cases::ErrorKind kind) {
    switch (kind) {
        case cases::ErrorKind::BadInput:
        case cases::ErrorKind::NotFound:
        case cases::ErrorKind::NotALibrary: return BadArgument;
        default: return Failed;
    }
}

// Messages may quote what the user gave; it reaches the terminal escaped.
int report(const cases::Error& error) {
    std::cerr << "qmchart case: " << printing::terminalText(error.message) << "\n";
    return statusOf(error.kind);
}

int refuse(const std::string& message) {
    std::cerr << "qmchart case: " << printing::terminalText(message) << "\n";
    return BadArgument;
}

const CLI::Validator NotEmpty(
    [](std::string& value) { return value.empty() ? std::string("an empty value is not accepted") : std::string(); },
    "", "NOT EMPTY");

// A stored text for the terminal: control characters written out.
std::string shown(const std::string& text) { return printing::terminalText(text); }

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += separator;
        text += shown(item);
    }
    return text;
}

// The label of a field of `case show` and the indent of its further lines.
constexpr const char* Indent = "           ";

struct Options {
    std::string db;
    // add
    std::string moment, method = "拆补", calendar = std::string(calendar::calendarModeName(calendar::DefaultCalendarMode));
    std::string title, category, question, tags;
    PlaceOptions place;
    // list, show
    bool json = false;
    std::string search;
    std::string id;
    // export, import
    std::string out, file;
};

int add(cases::CaseLibrary& library, const Options& o) {
    const cases::Result<calendar::CivilMoment> moment = cases::parseMomentText(o.moment);
    if (!moment) return refuse("--moment: " + moment.error.message + " (expected \"YYYY-MM-DD HH:MM\")");
    const auto method = chart::methodFromName(o.method);
    if (!method) return refuse("unknown method \"" + o.method + "\" (use " + chart::methodNameList(", ", " or ") + ")");
    const auto mode = calendar::calendarModeFromName(o.calendar);
    if (!mode) return refuse("unknown calendar \"" + o.calendar + "\" (use astronomical or formula)");
    const PlaceRulesParse rules = placeRulesOf(o.place);
    if (!rules.rules) return refuse(rules.error);
    if (const std::string problem = clockReadingProblem(*moment, *rules.rules); !problem.empty()) return refuse(problem);

    cases::CaseDraft draft;
    draft.moment = *moment;
    draft.method = *method;
    draft.calendarMode = *mode;
    draft.rules = *rules.rules;
    draft.title = o.title;
    draft.category = o.category;
    draft.question = o.question;
    draft.tags = cases::tagsFromText(o.tags);
    const cases::Result<std::int64_t> id = library.addCase(draft);
    if (!id) return report(id.error);
    std::cout << *id << "\n";
    return checkedExit(std::cout);
}

int list(cases::CaseLibrary& library, const Options& o) {
    cases::CaseQuery query;
    query.text = o.search;
    query.limit = 0;
    const cases::Result<cases::CasePage> page = library.findCases(query);
    if (!page) return report(page.error);
    for (const cases::CaseSummary& s : page->cases) {
        if (o.json) {
            std::cout << cases::summaryToJson(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                      << "\n";
            continue;
        }
        std::cout << s.id << "  ";
        if (s.fault) {
            std::cout << "(" << shown(s.fault->message) << ")";
        } else {
            std::cout << cases::momentText(s.moment) << "  " << chart::methodText(s.method);
            if (!s.rules.isDefault()) std::cout << "  (" << shown(place::rulesText(s.rules)) << ")";
        }
        std::cout << "  " << shown(s.title);
        if (!s.category.empty()) std::cout << "  [" << shown(s.category) << "]";
        if (!s.tags.empty()) std::cout << "  #" << joined(s.tags, " #");
        std::cout << "\n";
    }
    return checkedExit(std::cout);
}

int show(cases::CaseLibrary& library, const Options& o) {
    if (o.id.find_first_not_of("0123456789") != std::string::npos || o.id.size() > 18) {
        return refuse("not a case id: \"" + o.id + "\"");
    }
    const cases::Result<cases::CaseRecord> record = library.getCase(std::stoll(o.id));
    if (!record) return report(record.error);
    const cases::ChartCheck check = cases::recomputeCase(*record);
    if (o.json) {
        nlohmann::ordered_json j;
        j["id"] = record->id;
        j.update(cases::caseToJson(*record));
        nlohmann::ordered_json paths = nlohmann::ordered_json::array();
        for (const cases::FieldDifference& d : check.differences) paths.push_back(d.path);
        j["chartDifferences"] = paths;
        std::cout << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return checkedExit(std::cout);
    }
    const cases::CaseRecord& r = *record;
    // The notes may run over several lines: each further line is indented
    // under the first.
    const auto notes = [](const std::string& text) { return printing::terminalText(text, true, Indent); };
    std::cout << "Case " << r.id << ": " << shown(r.title) << "\n"
              << "Moment:    " << cases::momentText(r.moment) << " (" << chart::methodText(r.method) << ", "
              << calendar::calendarModeName(r.calendarMode) << " calendar)\n";
    // The moment is the clock reading these rules name.
    if (!r.rules.isDefault()) std::cout << "Read by:   " << shown(place::rulesText(r.rules)) << "\n";
    if (!r.category.empty()) std::cout << "Category:  " << shown(r.category) << "\n";
    if (!r.tags.empty()) std::cout << "Tags:      " << joined(r.tags, ", ") << "\n";
    if (!r.question.empty()) std::cout << "Question:  " << notes(r.question) << "\n";
    if (!r.reading.empty()) std::cout << "Reading:   " << notes(r.reading) << "\n";
    if (!r.outcome.empty() || !r.outcomeDate.empty()) {
        std::cout << "Outcome:   " << notes(r.outcome)
                  << (r.outcomeDate.empty() ? "" : " (" + shown(r.outcomeDate) + ")") << "\n";
    }
    std::cout << "Saved:     " << cases::localTimeText(r.created) << ", last changed " << cases::localTimeText(r.modified)
              << "\n";
    if (check.differences.empty()) {
        std::cout << "Chart:     the stored chart is the one computed now\n";
    } else {
        std::cout << "Chart:     the chart computed now differs from the stored one in " << check.differences.size()
                  << " field(s):\n";
        for (const cases::FieldDifference& d : check.differences) {
            std::cout << "  " << (d.path.empty() ? "(whole chart)" : shown(d.path)) << ": "
                      << (d.stored.empty() ? "(none)" : shown(d.stored)) << " -> "
                      << (d.current.empty() ? "(none)" : shown(d.current)) << "\n";
        }
    }
    return checkedExit(std::cout);
}

int exportCases(cases::CaseLibrary& library, const Options& o) {
    if (!o.out.empty()) {
        const cases::Status written = library.exportToFile(o.out);
        return written ? 0 : report(written.error);
    }
    const cases::Result<std::string> document = library.exportJson();
    if (!document) return report(document.error);
    std::cout << *document;
    return checkedExit(std::cout);
}

int importCases(cases::CaseLibrary& library, const Options& o) {
    const cases::Result<cases::ImportReport> imported = library.importFile(o.file);
    if (!imported) return report(imported.error);
    std::cout << "added " << imported->addedIds.size() << ", skipped " << imported->skippedTitles.size() << "\n";
    return checkedExit(std::cout);
}

std::string description() {
    return "qmchart case: the qmpan case library from the command line.\n"
           "Every subcommand works on the library at --db PATH, by default\n"
           "qmpan's own (" +
           cases::CaseLibrary::defaultPath() +
           ").\n"
           "A file that is no case library is refused and left as it was.";
}

std::string footer() {
    return "Exit status: 0 when done; 2 for a bad argument or input: an unknown option,\n"
           "a text that is not UTF-8, a malformed import file (or one over " +
           std::to_string(cases::CaseLibrary::MaxImportBytes / (1024 * 1024)) +
           " MB),\n"
           "an export path that is a folder, a device or a pipe, a --db file that is\n"
           "no case library, a search of more than " +
           std::to_string(cases::MaxSearchWords) +
           " words; 1 when the library or\n"
           "an output cannot be read or written (a full or read-only disk, a busy or\n"
           "damaged library, a library of a newer qmpan).";
}

}  // namespace

int runCaseCommand(int argc, char** argv) {
    CLI::App app{description()};
    app.name("qmchart case");
    app.footer(footer());
    app.require_subcommand(1);
    Options o;
    const auto dbOption = [&](CLI::App* sub) {
        sub->add_option("--db", o.db, "the library file (created when missing)")->check(NotEmpty);
    };

    CLI::App* addCmd = app.add_subcommand("add", "save a new case and print its id");
    addCmd
        ->add_option("--moment", o.moment,
                     "the moment as \"YYYY-MM-DD HH:MM\": Beijing time, or with --time-basis and a place the "
                     "clock reading there")
        ->required()
        ->check(NotEmpty);
    addCmd->add_option("--method", o.method, chart::methodNameList(", ", " or ", true) + "; default 拆补")->check(NotEmpty);
    addCmd->add_option("--calendar", o.calendar, "astronomical (default) or formula")->check(NotEmpty);
    addCmd->add_option("--title", o.title, "the case's title")->required()->check(NotEmpty);
    addCmd->add_option("--category", o.category, "求财 婚姻 疾病 出行 官司 失物 考试 其他, or one added in qmpan")
        ->check(NotEmpty);
    addCmd->add_option("--question", o.question, "the question asked")->check(NotEmpty);
    addCmd->add_option("--tags", o.tags, "tags separated by commas, 、, semicolons or blanks")->check(NotEmpty);
    addPlaceOptions(*addCmd, o.place);
    dbOption(addCmd);

    CLI::App* listCmd = app.add_subcommand("list", "list the cases, newest first");
    listCmd->add_flag("--json", o.json, "one JSON object per line");
    listCmd
        ->add_option("--search", o.search,
                     "only cases whose texts or tags hold every one of these words (at most " +
                         std::to_string(cases::MaxSearchWords) + ")")
        ->check(NotEmpty);
    dbOption(listCmd);

    CLI::App* showCmd = app.add_subcommand("show", "print one case, and whether its chart is still the same");
    showCmd->add_option("id", o.id, "the case's id")->required()->check(NotEmpty);
    showCmd->add_flag("--json", o.json, "print it as JSON");
    dbOption(showCmd);

    CLI::App* exportCmd = app.add_subcommand("export", "write every case as one JSON document");
    exportCmd
        ->add_option("--out", o.out,
                     "the file to write, replaced whole once written (default: standard output); "
                     "a folder, a device or a pipe is refused")
        ->check(NotEmpty);
    dbOption(exportCmd);

    CLI::App* importCmd = app.add_subcommand("import", "add the cases of an exported file, skipping those already there");
    importCmd
        ->add_option("file", o.file,
                     "the JSON file, at most " + std::to_string(cases::CaseLibrary::MaxImportBytes / (1024 * 1024)) +
                         " MB; a file with any fault is refused whole")
        ->required()
        ->check(NotEmpty);
    dbOption(importCmd);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return checkedExit(std::cout, code == 0 ? 0 : BadArgument);
    }

    const cases::OpenResult opened = o.db.empty() ? cases::CaseLibrary::openDefault() : cases::CaseLibrary::open(o.db);
    if (!opened.notice.empty()) std::cerr << "qmchart case: " << printing::terminalText(opened.notice) << "\n";
    if (!opened.library) return report(opened.error);
    cases::CaseLibrary& library = *opened.library;
    if (addCmd->parsed()) return add(library, o);
    if (listCmd->parsed()) return list(library, o);
    if (showCmd->parsed()) return show(library, o);
    if (exportCmd->parsed()) return exportCases(library, o);
    return importCases(library, o);
}
