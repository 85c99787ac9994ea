#pragma once
// The method table: one row per set-up method. Everything that lists, names
// or reads a method walks it: the command line (its parsing, help and
// messages), the date page's buttons, the menus, the 择时 choices, the case
// library's filters and checks, the benchmarks. Adding a method is one row
// here, one ju rule (ju.h) and its tests; see docs/ARCHITECTURE.md.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calendar/moment_facts.h"
#include "chart/ju.h"
#include "chart/method.h"

namespace chart {

// How a method lays the hidden stems (暗干) of the nine palaces.
enum class HiddenStemRule : std::uint8_t {
    ByHour,          // the hour stem on the duty gate's palace (hiddenStemsByHour)
    FromDutyPalace,  // 癸 on the duty palace, the stems in natural order (hiddenStemsFromDutyPalace)
};

// Which term the month general (月将), and the ring laid from it, follows.
enum class GeneralTerm : std::uint8_t {
    InForce,  // the term in force: the general changes at the 中气 in the sky
    Label,    // the method's own term label (天乙's count of its periods)
};

struct MethodRow {
    ChartMethod id;
    std::string_view name;         // "拆补": the method's name everywhere the program shows or stores it
    std::string_view alias;        // "chaibu": ASCII, for command lines
    std::string_view centreTitle;  // "时 家 拆 补": the title of the centre palace
    JuFacts (*ju)(const calendar::MomentFacts& facts);
    HiddenStemRule hiddenStems;
    bool laysEarthSpirits;         // the spirit row laid from the duty palace (地盘八神)
    GeneralTerm generalTerm;       // the term the month general follows
};

// Every method, in the order the program lists them (that of ChartMethod).
std::span<const MethodRow> methodRows();

const MethodRow& methodRow(ChartMethod method);

// A method by its name (拆补 …) or its alias (chaibu …); nullopt otherwise.
std::optional<ChartMethod> methodFromName(std::string_view nameOrAlias);

// The names joined for a message or a help text, in table order, with
// `last` before the last one: "拆补, 阴盘, 天乙, 置闰 or 茅山" for (", ", " or ");
// with `withAliases`, "拆补 (chaibu), 阴盘 (yinpan) … or 茅山 (maoshan)".
std::string methodNameList(std::string_view separator, std::string_view last, bool withAliases = false);

// The method's name ("拆补" …).
inline std::string_view methodText(ChartMethod method) { return methodRow(method).name; }

}  // namespace chart
