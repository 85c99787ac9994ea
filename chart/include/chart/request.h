#pragma once
// What a chart is asked for: the one input of the chart pipeline
// (computeTypedChart in pipeline.h, computeChart in chart.h). Every caller
// builds one: the desktop program, qmchart, the search, the case library,
// the benchmarks.
//
// The moment is a civil moment as the user gives it, read in UTC+8. It
// should exist (calendar::checkMoment); the pipeline clamps one that does
// not into the supported years and months rather than fail (clampMoment).
// The calendar facts (term, pillars, lunar date) are derived from the
// request in the pipeline's first stage alone. A rule that changes how the
// moment is read (a place, a time basis, the day change) is a new field
// here, with its default the reading every chart has today.

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "chart/method.h"

namespace chart {

struct ChartRequest {
    calendar::CivilMoment moment;
    ChartMethod method = ChartMethod::ChaiBu;
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;

    friend bool operator==(const ChartRequest&, const ChartRequest&) = default;
};

}  // namespace chart
