#include "qmpan/chart_session.h"

#include "qmpan/moment_step.h"

namespace qmpan {

ChartSession::ChartSession(calendar::CalendarMode mode, QObject* parent) : QObject(parent), mode_(mode) {}

void ChartSession::setCalendarMode(calendar::CalendarMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    emit calendarModeChanged(mode);
    if (request_) show(request_->moment, request_->method);
}

void ChartSession::setRules(const place::TimeRules& rules) {
    if (rules == rules_) return;
    rules_ = rules;
    if (request_) show(request_->moment, request_->method);
}

void ChartSession::show(const calendar::CivilMoment& moment, chart::ChartMethod method) {
    show(chart::ChartRequest{moment, method, mode_, rules_});
}

void ChartSession::show(const chart::ChartRequest& request) {
    if (request.calendarMode != mode_) {
        mode_ = request.calendarMode;
        emit calendarModeChanged(mode_);
    }
    rules_ = request.rules;
    request_ = request;
    emit shown(chart::computeChart(request), request);
}

bool ChartSession::canStep(int hours) const { return request_ && stepWithinYears(request_->moment, hours); }

bool ChartSession::step(int hours) {
    if (!request_) return false;
    const std::optional<calendar::CivilMoment> to = stepWithinYears(request_->moment, hours);
    if (!to) return false;
    chart::ChartRequest next = *request_;
    next.moment = *to;
    show(next);
    return true;
}

}  // namespace qmpan
