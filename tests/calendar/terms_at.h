#pragma once
// The term in force and the next one at a moment, without their moments:
// what the term tests compare.

#include "calendar/terms.h"

namespace calendar_tests {

struct Terms {
    int current = 0;
    int next = 0;
    friend bool operator==(const Terms&, const Terms&) = default;
};

inline Terms termsAt(const calendar::CivilMoment& m, calendar::CalendarMode mode = calendar::CalendarMode::Formula) {
    const calendar::TermSpan span = calendar::termSpanAt(m, mode);
    return {span.current, span.next};
}

}  // namespace calendar_tests
