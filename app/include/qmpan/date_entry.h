#pragma once
// Reading the five date boxes (year, month, day, hour, minute) into a moment
// that exists, or saying plainly what is wrong. Nothing is clamped: a text
// that names no moment gives no moment.

#include <QString>
#include <array>
#include <optional>

#include "calendar/moment.h"

namespace qmpan {

enum class DateField { Year, Month, Day, Hour, Minute };

struct DateEntry {
    std::optional<calendar::CivilMoment> moment;  // set when the texts name a moment that exists
    DateField field = DateField::Year;             // otherwise the first box at fault
    QString problem;                               // and what is wrong with it, in Chinese
};

// Each text is a whole number in ASCII or full-width digits (as a Chinese
// input method types them), with blanks around it allowed. Years run from
// 100 to 9999; dates before 1582-10-15 are Julian, 1582-10-05..14 do not
// exist; hours 0..23, minutes 0..59.
DateEntry readDateEntry(const std::array<QString, 5>& texts);

}  // namespace qmpan
