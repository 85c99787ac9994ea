#include "find_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "chart/methods.h"
#include "printing/chart_json.h"
#include "printing/chart_text.h"
#include "printing/moment_text.h"
#include "output_status.h"
#include "place_options.h"
#include "search/clause_parser.h"
#include "search/moment_search.h"

namespace {

constexpr int BadArgument = 2;

std::string description() {
    return "qmchart find: the moments of a range of days whose chart meets every --where clause.\n"
           "Each day from --from to --to (both included) is looked at once per two-hour period,\n"
           "at the even hour inside it (00:00 for 子, 02:00 for 丑 … 22:00 for 亥), or every\n"
           "hour with --step 1h; by one method or, with --method all, by " +
           chart::methodNameList(", ", " and ") + " in turn.";
}

constexpr const char* Syntax = R"(Clauses:
  [not|no|非|无] WORD[@PLACE]

  WORD   a gate        休门 生门 伤门 杜门 景门 死门 惊门 开门
         a star        天蓬 天任 天冲 天辅 天英 天芮 天柱 天心 天禽
                       (天芮 and 天禽 share a palace)
         a spirit      值符 螣蛇 太阴 六合 白虎 玄武 九地 九天
         a stem        天 + stem on the heaven plate (天丙), 地 + stem on the
                       earth plate (地丁); 乙 … 癸. The heaven plate of the
                       palace of 天禽 also holds the centre stem it carries.
         空            the palace is void (空亡)
         马            the palace has the horse (马星)
         门迫          the gate overcomes the palace
         入墓          the heaven stem stands in its tomb palace
         a pattern tag 真诈 重诈 休诈 天假 地假 人假 神假 鬼假 天遁 地遁 人遁
                       神遁 鬼遁 风遁 云遁 龙遁 虎遁
         吉格          any tag counted 吉 (by tradition all seventeen are)
       of the whole chart (no @PLACE):
         伏吟 反吟     the banner shows 伏吟 (反吟) of the stars or the gates
         伏反吟        either of them
         五不遇时 天显时格 玉女守门 三奇得使   that special-hour title
         时格          any special-hour title
  PLACE  a palace      坎 艮 震 巽 离 坤 兑 乾 (or 坎宫 …)
         a direction   正北 东北 正东 东南 正南 西南 正西 西北
         日干 / 时干   the palace where the day's / hour's stem stands on the
                       heaven plate (a 甲 stands for the 仪 of its decade)
         (none)        any palace
  not    the named palace does not show it; without @PLACE, no palace shows
         it; for a chart-wide word, the chart does not show it.

Examples:
  qmchart find --from 2026-12-13 --to 2027-01-12 --where 开门@坤 --where 值符@坤 \
      --where 'not 空@坤' --where 'no 伏吟'
  qmchart find --from 2027-03-01 --to 2027-03-31 --method all --where 吉格@日干 --where 'no 门迫'
  qmchart find --from 2027-01-01 --to 2027-12-31 --where 天遁 --where 'not 入墓' --json

Each moment found is printed with its method, ju, duty star and gate, and which
palace met which clause; with --json as one object per line, with the keys of
qmchart --json and "reasons". A bad clause or argument exits with status 2.)";

int refuse(const std::string& message) {
    std::cerr << "qmchart find: " << message << "\n";
    return BadArgument;
}

// The message, the clause, and carets under the word at fault.
int refuseClause(const std::string& text, const search::ClauseError& error) {
    std::cerr << "qmchart find: --where \"" << text << "\": " << error.message << "\n"
              << "  " << text << "\n"
              << "  " << std::string(static_cast<std::size_t>(printing::displayWidth(std::string_view(text).substr(0, error.offset))), ' ')
              << std::string(static_cast<std::size_t>(std::max(1, printing::displayWidth(std::string_view(text).substr(error.offset, error.length)))), '^')
              << "\n";
    return BadArgument;
}

std::string momentText(const calendar::CivilMoment& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    return text;
}

std::string hitLine(const search::Hit& hit) {
    std::string line = momentText(hit.moment);
    line += " ";
    line += search::periodName(hit.period);
    line += "时  ";
    line += chart::methodText(hit.method);
    line += "  ";
    line += search::juText(hit.ju);
    line += "  值符";
    line += search::starName(hit.dutyStar);
    line += " 值使";
    line += search::gateName(hit.dutyGate);
    line += "  ";
    line += search::reasonText(hit.reasons);
    return line;
}

}  // namespace

int runFindCommand(int argc, char** argv) {
    CLI::App app{description()};
    app.name("qmchart find");
    app.footer(Syntax);
    std::string from, to, methodText = "拆补", stepText = "2h", limitText = "50";
    std::string calendarText(calendar::calendarModeName(calendar::DefaultCalendarMode));
    std::vector<std::string> clauses;
    bool json = false;
    app.add_option("--from", from, "first day, YYYY-MM-DD")->required();
    app.add_option("--to", to, "last day, YYYY-MM-DD (included)")->required();
    app.add_option("--method,-m", methodText, chart::methodNameList(", ", ", ", true) + " or all; default 拆补");
    app.add_option("--step", stepText, "2h (default: one moment per two-hour period) or 1h");
    app.add_option("--calendar,-c", calendarText, "astronomical (astro, default) or formula");
    app.add_option("--where,-w", clauses, "a clause every moment found must meet (repeat for more)")->required();
    app.add_option("--limit", limitText, "stop after this many moments (default 50; 1 to 999999999)");
    app.add_flag("--json", json, "one JSON object per moment, one a line");
    PlaceOptions placeOptions;
    addPlaceOptions(app, placeOptions);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return checkedExit(std::cout, code == 0 ? 0 : BadArgument);
    }

    search::SearchRequest request;
    const printing::MomentParse first = printing::parseMoment(from);
    if (!first.moment) return refuse("--from: " + first.error);
    const printing::MomentParse last = printing::parseMoment(to);
    if (!last.moment) return refuse("--to: " + last.error);
    request.from = {first.moment->year, first.moment->month, first.moment->day};
    request.to = {last.moment->year, last.moment->month, last.moment->day};
    if (methodText != "all") {
        const auto method = chart::methodFromName(methodText);
        if (!method) return refuse("unknown method \"" + methodText + "\" (use " + chart::methodNameList(", ", ", ") + " or all)");
        request.methods = {*method};
    }
    if (stepText == "2h") {
        request.step = search::Step::TwoHours;
    } else if (stepText == "1h") {
        request.step = search::Step::OneHour;
    } else {
        return refuse("unknown step \"" + stepText + "\" (use 2h or 1h)");
    }
    const auto mode = calendar::calendarModeFromName(calendarText);
    if (!mode) return refuse("unknown calendar \"" + calendarText + "\" (use astronomical, astro or formula)");
    request.mode = *mode;
    const PlaceRulesParse rules = placeRulesOf(placeOptions);
    if (!rules.rules) return refuse(rules.error);
    request.rules = *rules.rules;
    if (limitText.empty() || limitText.size() > 9 || limitText.find_first_not_of("0123456789") != std::string::npos) {
        return refuse("--limit: not a count: \"" + limitText + "\"");
    }
    request.limit = std::stoi(limitText);
    if (request.limit == 0) return refuse("--limit: at least 1 (a larger limit, up to 999999999, finds more)");
    for (const std::string& text : clauses) {
        const search::ParsedClause parsed = search::parseClause(text);
        if (!parsed.clause) return refuseClause(text, parsed.error);
        request.condition.push_back(*parsed.clause);
    }
    if (const auto problem = search::requestProblem(request)) return refuse(*problem);

    // Each hit is printed, and handed on, as soon as it is found; none is
    // kept, so memory stays the same whatever the limit.
    search::SearchControl control;
    control.keepHits = false;
    control.onHit = [&](const search::Hit& hit) {
        if (!json) {
            std::cout << hitLine(hit) << std::endl;
            return;
        }
        nlohmann::ordered_json j = printing::chartToJson(chart::computeChart({hit.moment, hit.method, request.mode, request.rules}));
        nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
        for (const search::Reason& r : hit.reasons) reasons.push_back(search::reasonLine(r));
        j["reasons"] = reasons;
        std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    };
    const search::SearchOutcome outcome = search::findMoments(request, control);
    const auto n = static_cast<std::size_t>(outcome.found);
    if (outcome.moreExist) {
        (json ? std::cerr : std::cout) << n << (n == 1 ? " moment" : " moments")
                                       << " shown; more exist (raise --limit or shorten the range)\n";
    } else if (!json) {
        std::cout << (n == 0 ? std::string("no moment in the range meets the condition")
                             : std::to_string(n) + (n == 1 ? " moment" : " moments") + " found")
                  << "\n";
    }
    return checkedExit(std::cout);
}
