#pragma once
// The ju (局) of a moment by each set-up method, and the term label each
// method shows. A ju is signed: magnitude 1..9 selects the layout, positive
// is 阳遁, negative 阴遁; no service ever returns 0. Every service reads the
// calendar of the mode it is given (by default that of computeChart): its
// terms, pillars and lunar dates.

#include <string>

#include "calendar/calendar_mode.h"
#include "calendar/moment.h"
#include "calendar/moment_facts.h"
#include "chart/typed_chart.h"
#include "calendar/terms.h"

namespace chart {

// Yuan 1..3 (上 中 下) of a day by its sixty-cycle index: five-day blocks
// headed by 甲子, 己巳, 甲戌, 己卯 … run 上, 中, 下 in turn.
int yuanOfDay(int dayGanZhi);

// 拆补: the term in force and the yuan of the day pillar.
int chaiBuJu(const calendar::CivilMoment& moment, calendar::CalendarMode mode = calendar::DefaultCalendarMode);
bool chaiBuIsYang(const calendar::CivilMoment& moment, calendar::CalendarMode mode = calendar::DefaultCalendarMode);
std::string currentTermName(const calendar::CivilMoment& moment,
                            calendar::CalendarMode mode = calendar::DefaultCalendarMode);

// 阴盘: year branch + lunar month + lunar day + hour branch, reduced to 1..9,
// with the direction of the 拆补 method for the same moment.
int yinPanJu(const calendar::CivilMoment& moment, calendar::CalendarMode mode = calendar::DefaultCalendarMode);

// The ju of a method from the calendar facts of a moment: the signed ju, the
// term index of the label the method shows and the yuan (0 for 阴盘).
struct JuFacts {
    int ju = 1;
    int labelTerm = 1;
    int yuan = 0;
};
JuFacts juOf(ChartMethod method, const calendar::MomentFacts& facts);

// The ju, the term label and the yuan a chart of `method` shows for a
// moment, and the term in force, with every calendar search made once.
struct JuReading {
    int ju = 1;
    std::string termLabel;
    int yuan = 0;             // 1..3 (上 中 下); 0 for 阴盘, which has none
    calendar::TermSpan term;  // the term in force, whatever the label says
};
JuReading juReading(ChartMethod method, const calendar::CivilMoment& moment,
                    calendar::CalendarMode mode = calendar::DefaultCalendarMode);

// 天乙: 45-day periods counted from 冬至; the term and yuan come from the day
// count within the period. `previousYear` and `year` are the civil year of
// the moment less one and the civil year itself.
int tianYiJu(int previousYear, int year, const calendar::CivilMoment& moment,
             calendar::CalendarMode mode = calendar::DefaultCalendarMode);
std::string tianYiTermLabel(int previousYear, int year, const calendar::CivilMoment& moment,
                            calendar::CalendarMode mode = calendar::DefaultCalendarMode);

}  // namespace chart
