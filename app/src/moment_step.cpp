#include "qmpan/moment_step.h"

#include "calendar/moment_step.h"
#include "chart/chart.h"

namespace qmpan {

calendar::CivilMoment stepByHours(const calendar::CivilMoment& from, int hours) {
    return calendar::stepByHours(chart::clampMoment(from), hours, calendar::pillarCalendarKind);
}

std::optional<calendar::CivilMoment> stepWithinYears(const calendar::CivilMoment& from, int hours) {
    const calendar::CivilMoment start = chart::clampMoment(from);
    const calendar::CivilMoment to = calendar::stepByHours(start, hours, calendar::pillarCalendarKind);
    if (to == start && hours != 0) return std::nullopt;
    return to;
}

}  // namespace qmpan
