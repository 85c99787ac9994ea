// qmchart: the Qimen chart of a moment, printed as a grid or as JSON.
#include <CLI/CLI.hpp>

#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/civil_second.h"
#include "calendar/date_check.h"
#include "case_command.h"
#include "chart/chart.h"
#include "chart/methods.h"
#include "console_output.h"
#include "find_command.h"
#include "output_status.h"
#include "place/reading.h"
#include "place_options.h"
#include "printing/chart_json.h"
#include "printing/chart_text.h"
#include "printing/moment_text.h"
#ifdef _WIN32
#include "place/zone.h"
#endif

namespace {

// The current moment on the clock moments are typed on (UTC+8, or the
// place's clock), whatever the computer's own zone.
calendar::CivilMoment now(const place::TimeRules& rules) {
    return place::typedMomentAt(calendar::unixEpochCivilSecond() + static_cast<std::int64_t>(std::time(nullptr)), rules);
}

}  // namespace

int main(int argc, char** argv) {
    const ConsoleOutput console;
#ifdef _WIN32
    // The program's own copy of the time-zone database, before any chart.
    place::useZoneDataBesideProgram();
#endif
    if (argc > 1 && std::string_view(argv[1]) == "find") return runFindCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "case") return runCaseCommand(argc - 1, argv + 1);
    CLI::App app{
        std::string("qmchart: the Qimen Dunjia chart of a moment.\n"
                    "Prints the header lines and the nine palaces (south at the top) of the\n"
                    "moment's chart, or with --json the whole chart as one JSON object.\n"
                    "Times are civil times read as UTC+8, or with --time-basis and a place as the\n"
                    "clock reading there. Years ") +
        std::to_string(calendar::SupportedYears.first) + ".." + std::to_string(calendar::SupportedYears.last) +
        "; dates before\n"
        "1582-10-15 are Julian, 1582-10-05..14 do not exist.\n"
        "Solar terms and lunar dates come from the positions of the Sun and the\n"
        "Moon (--calendar astronomical, the default) or from the term and\n"
        "lunation formulas of earlier versions (--calendar formula).\n"
        "The case library: qmchart case --help.\n"
        "Finding moments whose chart meets conditions: qmchart find --help."};
    std::string methodText = "拆补";
    std::string calendarText(calendar::calendarModeName(calendar::DefaultCalendarMode));
    bool json = false;
    std::string date;
    std::string time;
    app.add_option("--method,-m", methodText,
                   "set-up method: " + chart::methodNameList(", ", " or ", true) + "; default 拆补");
    app.add_option("--calendar,-c", calendarText,
                   "calendar: astronomical (astro, default) or formula");
    app.add_flag("--json", json, "print the chart as JSON");
    PlaceOptions placeOptions;
    addPlaceOptions(app, placeOptions);
    const CLI::Option* dateOption =
        app.add_option("date", date, "date as YYYY-MM-DD (default: now, on the clock times are read on)");
    const CLI::Option* timeOption =
        app.add_option("time", time, "time as HH:MM (default: 00:00 when a date is given)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return checkedExit(std::cout, code == 0 ? 0 : 2);
    }

    const auto method = chart::methodFromName(methodText);
    if (!method) {
        std::cerr << "qmchart: unknown method \"" << methodText << "\" (use " << chart::methodNameList(", ", " or ")
                  << ")\n";
        return 2;
    }
    const auto mode = calendar::calendarModeFromName(calendarText);
    if (!mode) {
        std::cerr << "qmchart: unknown calendar \"" << calendarText << "\" (use astronomical, astro or formula)\n";
        return 2;
    }
    const PlaceRulesParse rules = placeRulesOf(placeOptions);
    if (!rules.rules) {
        std::cerr << "qmchart: " << rules.error << "\n";
        return 2;
    }
    // A date or time given on the line is read even when it is empty: an
    // unset shell variable must not quietly chart another moment.
    calendar::CivilMoment moment = now(*rules.rules);
    if (dateOption->count() > 0) {
        const printing::MomentParse parsed =
            printing::parseMoment(date, timeOption->count() > 0 ? std::optional<std::string_view>(time) : std::nullopt);
        if (!parsed.moment) {
            std::cerr << "qmchart: " << parsed.error << "\n";
            return 2;
        }
        moment = *parsed.moment;
    }

    if (const std::string problem = clockReadingProblem(moment, *rules.rules); !problem.empty()) {
        std::cerr << "qmchart: " << problem << "\n";
        return 2;
    }

    const chart::Chart c = chart::computeChart({moment, *method, *mode, *rules.rules});
    if (json) {
        std::cout << printing::chartToJson(c).dump(2) << "\n";
    } else {
        std::cout << printing::chartToText(c);
    }
    return checkedExit(std::cout);
}
