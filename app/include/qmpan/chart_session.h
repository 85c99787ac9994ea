#pragma once
// The chart on the chart page, apart from the widgets that draw it: the
// request it was computed from, its steps of two hours within the years the
// program charts, and the calendar mode it is drawn again with when that
// changes. Every way a chart comes on screen (a set-up button, 现在, a step,
// a case opened, a moment the 择时 dialog found) ends in show(); the window
// draws what shown() hands it, in one place.

#include <QObject>
#include <optional>

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "chart/chart.h"
#include "chart/request.h"
#include "place/rules.h"

namespace qmpan {

class ChartSession : public QObject {
    Q_OBJECT

public:
    explicit ChartSession(calendar::CalendarMode mode = calendar::DefaultCalendarMode, QObject* parent = nullptr);

    // Whether a chart has been shown, and the request of the one shown.
    bool hasChart() const { return request_.has_value(); }
    const std::optional<chart::ChartRequest>& request() const { return request_; }

    // The calendar mode of the next chart. Setting another one draws the
    // chart shown again with it.
    calendar::CalendarMode calendarMode() const { return mode_; }
    void setCalendarMode(calendar::CalendarMode mode);

    // The place and clock rules of the next chart. Setting others draws the
    // chart shown again with them.
    const place::TimeRules& rules() const { return rules_; }
    void setRules(const place::TimeRules& rules);

    // Computes the chart of a moment with the session's calendar mode and
    // rules, and shows it.
    void show(const calendar::CivilMoment& moment, chart::ChartMethod method);
    // Shows the chart of a request; its calendar mode and rules become the
    // session's.
    void show(const chart::ChartRequest& request);

    // Steps the chart shown `hours` hours (back when negative). False, with
    // nothing drawn, before the first chart and when the step would leave
    // the years the program charts.
    bool step(int hours);
    bool canStep(int hours) const;

signals:
    // A chart was computed for the request now shown.
    void shown(const chart::Chart& chart, const chart::ChartRequest& request);
    void calendarModeChanged(calendar::CalendarMode mode);

private:
    std::optional<chart::ChartRequest> request_;
    calendar::CalendarMode mode_;
    place::TimeRules rules_;
};

}  // namespace qmpan
