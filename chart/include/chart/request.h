#pragma once
// What a chart is asked for: the one input of the chart pipeline
// (computeTypedChart in pipeline.h, computeChart in chart.h). Every caller
// builds one: the desktop program, qmchart, the search, the case library,
// the benchmarks.
//
// The moment is a civil moment as the user gives it: Beijing time (UTC+8)
// under the default rules, else the clock reading at the rules' place
// (place/rules.h). It should exist (calendar::checkMoment, and on a zone's
// clock place::clockReadingOf); the pipeline clamps one that does not into
// the supported years and months rather than fail (clampMoment), and reads
// a skipped or repeated clock reading with the offset before the change.
// The calendar facts (term, pillars, lunar date) are derived from the
// request in the pipeline's first stage alone. A rule that changes how the
// moment is read is a field here, with its default the reading every chart
// has always had.

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "chart/method.h"
#include "place/rules.h"

namespace chart {

struct ChartRequest {
    calendar::CivilMoment moment;
    ChartMethod method = ChartMethod::ChaiBu;
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;
    place::TimeRules rules = {};  // the place, the time basis, the day change

    friend bool operator==(const ChartRequest&, const ChartRequest&) = default;
};

}  // namespace chart
