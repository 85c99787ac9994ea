#include "qmpan/moment_step.h"

#include "calendar/moment_step.h"
#include "chart/chart.h"

namespace qmpan {

calendar::CivilMoment stepByHours(const calendar::CivilMoment& from, int hours) {
    // The years the chart engine accepts.
    constexpr calendar::YearSpan years{100, 9999};
    return calendar::stepByHours(chart::clampMoment(from), hours, calendar::pillarCalendarKind, years);
}

}  // namespace qmpan
