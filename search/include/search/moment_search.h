#pragma once
// The search: every moment of a range of days, by one method or all of them,
// whose chart meets a condition, in order, up to a limit.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_mode.h"
#include "calendar/civil_date.h"
#include "calendar/moment.h"
#include "chart/typed_chart.h"
#include "place/rules.h"
#include "search/clause.h"
#include "search/condition.h"
#include "search/values.h"

namespace search {

// The moments looked at each day. TwoHours: one per two-hour period, at the
// even hour inside it (00:00 for 子, 02:00 for 丑 … 22:00 for 亥). OneHour:
// every whole hour.
enum class Step : std::uint8_t { TwoHours, OneHour };

// Every method of the method table, in its order.
std::vector<chart::ChartMethod> allMethods();

struct SearchRequest {
    calendar::CivilDate from;  // both days included
    calendar::CivilDate to;
    Step step = Step::TwoHours;
    // Looked at in this order at each moment; by default every method.
    std::vector<chart::ChartMethod> methods = allMethods();
    calendar::CalendarMode mode = calendar::DefaultCalendarMode;
    // The place and clock the charts are read by. Under the default rules
    // the moments are the hours above in Beijing time; otherwise each is
    // looked at half an hour later in the local time of the rules (so that
    // no rounding moves it out of its period), and the hit's moment is the
    // one to type on the place's clock.
    place::TimeRules rules = {};
    Condition condition;
    int limit = 50;  // 0: no limit
};

struct Hit {
    calendar::CivilMoment moment;
    chart::ChartMethod method;
    int period = 1;  // branch 1 子 … 12 亥 of the two-hour period
    int ju = 1;      // signed: > 0 阳遁, < 0 阴遁
    Star dutyStar{};
    Gate dutyGate{};
    std::vector<Reason> reasons;
    friend bool operator==(const Hit&, const Hit&) = default;
};

struct SearchOutcome {
    std::vector<Hit> hits;    // unless SearchControl::keepHits is off
    std::int64_t found = 0;   // hits reported
    bool moreExist = false;   // the limit was reached and a further moment meets the condition
    bool cancelled = false;   // stopped by the cancel flag before the end of the range
    std::int64_t charts = 0;  // charts computed
};

// What a caller may watch and stop. All are optional; they are called on the
// searching thread.
struct SearchControl {
    const std::atomic<bool>* cancel = nullptr;  // checked before each chart
    std::function<void(const Hit&)> onHit;      // each hit as it is found
    // Charts done and charts in the range, after each day.
    std::function<void(std::int64_t done, std::int64_t total)> onProgress;
    // Off: the hits go to onHit alone and SearchOutcome::hits stays empty,
    // so that a search with a large limit takes no more memory than one hit.
    bool keepHits = true;
};

// Why a request cannot be searched (a day that does not exist, a year outside
// 100..9999, `to` before `from`, a negative limit, no method), or nullopt.
std::optional<std::string> requestProblem(const SearchRequest& request);

// The hits of a request, in order of moment and then of the methods as
// listed. A request with a problem finds nothing.
SearchOutcome findMoments(const SearchRequest& request, const SearchControl& control = {});

// Number of charts the request's range holds: days × moments a day × methods.
std::int64_t chartsInRange(const SearchRequest& request);

// The two-hour period of an hour: 1 子 (23:00–00:59) … 12 亥.
int periodOfHour(int hour);
std::string_view periodName(int period);  // "子" … "亥"

// "阳遁3局", "阴遁4局"
std::string juText(int ju);

}  // namespace search
