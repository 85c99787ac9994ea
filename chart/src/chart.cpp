#include "chart/chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "calendar/date_check.h"
#include "chart/chart_texts.h"
#include "chart/pipeline.h"
#include "ganzhi/names.h"

namespace chart {
namespace {

template <typename Cells, typename Field>
auto* findCell(Cells& cells, std::string_view name, Field field) {
    for (auto& cell : cells) {
        if (cell.*field == name) return &cell;
    }
    return static_cast<decltype(&cells[0])>(nullptr);
}

}  // namespace

Chart::Chart() {
    for (std::size_t r = 0; r < palaces.size(); ++r) palaces[r].trigram = std::string(ganzhi::PalaceTrigrams[r]);
    for (std::size_t b = 0; b < ring.size(); ++b) ring[b].branch = std::string(ganzhi::BranchNames[b]);
}

PalaceCell* Chart::palaceOf(std::string_view trigram) { return findCell(palaces, trigram, &PalaceCell::trigram); }
const PalaceCell* Chart::palaceOf(std::string_view trigram) const {
    return findCell(palaces, trigram, &PalaceCell::trigram);
}
RingCell* Chart::ringOf(std::string_view branch) { return findCell(ring, branch, &RingCell::branch); }
const RingCell* Chart::ringOf(std::string_view branch) const { return findCell(ring, branch, &RingCell::branch); }

calendar::CivilMoment clampMoment(const calendar::CivilMoment& raw) {
    calendar::CivilMoment m;
    m.year = std::clamp(raw.year, calendar::SupportedYears.first, calendar::SupportedYears.last);
    m.month = std::clamp(raw.month, 1, 12);
    m.day = std::clamp(raw.day, 1, 31);
    m.hour = std::clamp(raw.hour, 0, 23);
    m.minute = std::clamp(raw.minute, 0, 59);
    // Month lengths, February's leap day included, follow the calendar in
    // force for the month as the pillars read it (Julian before 1582-10-15).
    m.day = std::min(m.day, calendar::monthLength(m.year, m.month, calendar::pillarCalendarKind));
    // The ten days dropped in October 1582 do not exist: read them as the
    // first day after the gap.
    if (m.year == 1582 && m.month == 10 && m.day >= 5 && m.day <= 14) m.day = 15;
    return m;
}

Chart computeChart(const ChartRequest& request) {
    Chart chart = chartOf(computeTypedChart(request));
    chart.header.timeLine = timeLineOf(chart.typed, request.rules);
    chart.header.rules = request.rules;
    return chart;
}

std::string timeLineOf(const TypedChart& typed, const place::TimeRules& rules) {
    if (rules.isDefault()) return {};
    const auto clock = [&typed](const calendar::ExactMoment& m) {
        char text[32];
        if (m.year == typed.moment.year && m.month == typed.moment.month && m.day == typed.moment.day) {
            std::snprintf(text, sizeof text, "%02d:%02d", m.hour, m.minute);
        } else {
            std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", m.month, m.day, m.hour, m.minute);
        }
        return std::string(text);
    };
    std::string line(place::timeBasisText(rules.basis));
    if (rules.basis != place::TimeBasis::Beijing) {
        if (const std::string where = place::placeText(rules); !where.empty()) line += " " + where;
        line += " " + clock(typed.local) + "（北京时间 " + clock(typed.instant) + "）";
        if (!rules.daylightSaving && !rules.place.zone.empty()) line += "，不计夏令时";
    } else {
        line += " " + clock(typed.local);
    }
    if (rules.dayChange == calendar::DayChange::AtMidnight) line += "，零点换日";
    return line;
}

}  // namespace chart
