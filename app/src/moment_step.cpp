#include "qmpan/moment_step.h"

#include "calendar/moment_step.h"
#include "chart/chart.h"

namespace qmpan {

calendar::CivilMoment stepByHours(const calendar::CivilMoment& from, int hours) {
    return calendar::stepByHours(chart::clampMoment(from), hours, calendar::pillarCalendarKind);
}

}  // namespace qmpan
