#include "search/moment_search.h"

#include "calendar/civil.h"
#include "calendar/date_check.h"
#include "ganzhi/names.h"
#include "chart/methods.h"
#include "chart/pipeline.h"
#include "place/reading.h"

namespace search {
namespace {

using calendar::CivilDate;
using calendar::pillarCalendarKind;

std::string dateText(const CivilDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

int hoursStep(Step step) { return step == Step::TwoHours ? 2 : 1; }

}  // namespace

std::vector<chart::ChartMethod> allMethods() {
    std::vector<chart::ChartMethod> methods;
    for (const chart::MethodRow& row : chart::methodRows()) methods.push_back(row.id);
    return methods;
}

int periodOfHour(int hour) { return (hour + 1) / 2 % 12 + 1; }

std::string_view periodName(int period) { return ganzhi::nameAt(ganzhi::BranchNames, period); }

std::string juText(int ju) { return (ju > 0 ? "阳遁" : "阴遁") + std::to_string(ju > 0 ? ju : -ju) + "局"; }

std::optional<std::string> requestProblem(const SearchRequest& r) {
    const std::string years = " (years " + std::to_string(calendar::SupportedYears.first) + ".." +
                              std::to_string(calendar::SupportedYears.last) + ")";
    if (!calendar::dateExists(r.from)) return "no such day: " + dateText(r.from) + years;
    if (!calendar::dateExists(r.to)) return "no such day: " + dateText(r.to) + years;
    if (r.to < r.from) return "the range ends (" + dateText(r.to) + ") before it begins (" + dateText(r.from) + ")";
    if (r.methods.empty()) return std::string("no method to search");
    if (r.limit < 0) return std::string("the limit is negative");
    return std::nullopt;
}

std::int64_t chartsInRange(const SearchRequest& r) {
    if (requestProblem(r)) return 0;
    const auto days = static_cast<std::int64_t>(calendar::dayCount(r.to.year, r.to.month, r.to.day, pillarCalendarKind) -
                                                calendar::dayCount(r.from.year, r.from.month, r.from.day, pillarCalendarKind)) +
                      1;
    return days * (24 / hoursStep(r.step)) * static_cast<std::int64_t>(r.methods.size());
}

SearchOutcome findMoments(const SearchRequest& r, const SearchControl& control) {
    SearchOutcome outcome;
    if (requestProblem(r)) return outcome;
    const std::int64_t total = chartsInRange(r);
    const int step = hoursStep(r.step);
    const std::size_t limit = r.limit == 0 ? SIZE_MAX : static_cast<std::size_t>(r.limit);

    for (CivilDate day = r.from;; day = calendar::nextCivilDay(day, pillarCalendarKind)) {
        for (int hour = 0; hour < 24; hour += step) {
            const calendar::CivilMoment moment =
                r.rules.isDefault() ? calendar::CivilMoment{day.year, day.month, day.day, hour, 0}
                                    : place::typedMomentFor({day.year, day.month, day.day, hour, 30}, r.rules);
            for (chart::ChartMethod method : r.methods) {
                if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
                    outcome.cancelled = true;
                    return outcome;
                }
                const chart::TypedChart chart = chart::computeTypedChart({moment, method, r.mode, r.rules});
                ++outcome.charts;
                std::optional<std::vector<Reason>> reasons = meets(r.condition, chart);
                if (!reasons) continue;
                if (static_cast<std::size_t>(outcome.found) == limit) {
                    outcome.moreExist = true;
                    return outcome;
                }
                Hit hit{chart.moment, method, periodOfHour(hour), chart.ju, chart.dutyStar, chart.dutyGate,
                        std::move(*reasons)};
                ++outcome.found;
                if (control.onHit) control.onHit(hit);
                if (control.keepHits) outcome.hits.push_back(std::move(hit));
            }
        }
        if (control.onProgress) control.onProgress(outcome.charts, total);
        if (day == r.to) break;
    }
    return outcome;
}

}  // namespace search
