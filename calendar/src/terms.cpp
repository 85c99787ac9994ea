#include "calendar/terms.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "calendar/astronomical_terms.h"
#include "calendar/civil_second.h"
#include "calendar/year_cache.h"
#include "ganzhi/names.h"

namespace calendar {
namespace {

bool isKnownKind(CalendarKind kind) {
    return kind == CalendarKind::Automatic || kind == CalendarKind::Gregorian ||
           kind == CalendarKind::Julian;
}

int clampTermYear(int year) { return std::clamp(year, -TermYearLimit, TermYearLimit); }

// Where the formula puts term n (TermNumber, 0..25) of civil year `year`.
struct TermPlace {
    CivilDate date;
    double fraction = 0;
};

// The day count of the day that holds term n and the time of day.
struct TermCount {
    std::int64_t count = 0;
    double fraction = 0;
};

TermCount countOfTerm(int year, int termNumber, CalendarKind kind) {
    // With the year clamped and the kind known, both values are finite and
    // far inside the range of a 64-bit integer.
    const double t = termDayOfYear(year, termNumber, kind);
    const double whole = std::floor(t);
    const double yearStart = dayCount(year, 1, 0, kind);
    return {static_cast<std::int64_t>(yearStart) + static_cast<std::int64_t>(whole), t - whole};
}

TermPlace placeOfTerm(int year, int termNumber, CalendarKind kind) {
    const TermCount c = countOfTerm(year, termNumber, kind);
    return {civilDateOfDayCount(c.count, kind), c.fraction};
}

CivilMoment momentOf(const TermPlace& place);

// The terms of one civil year in civil order (entry n - 1 for TermNumber
// n): their civil seconds, the same as exact moments, and, in formula mode,
// the formula's moments to the minute.
struct TermYear {
    std::array<std::int64_t, 24> seconds{};
    std::array<ExactMoment, 24> exact{};
    std::array<CivilMoment, 24> minutes{};
};

// The formula's moment is taken up to the next whole second, less the
// tolerance with which the pillars compare it: a moment counts as in the
// term exactly when the pillars say so.
std::unique_ptr<TermYear> formulaTermYear(int year) {
    auto terms = std::make_unique<TermYear>();
    for (std::size_t i = 0; i < 24; ++i) {
        const int number = static_cast<int>(i) + 1;
        const TermCount c = countOfTerm(year, number, lunarCalendarKind);
        const double seconds = std::ceil(c.fraction * SecondsPerDay - Tolerance * SecondsPerDay);
        terms->seconds[i] = c.count * SecondsPerDay + static_cast<std::int64_t>(seconds);
        terms->exact[i] = exactMomentOfCivilSecond(terms->seconds[i]);
        terms->minutes[i] = momentOf({civilDateOfDayCount(c.count, lunarCalendarKind), c.fraction});
    }
    return terms;
}

std::unique_ptr<TermYear> astronomicalTermYear(int year) {
    auto terms = std::make_unique<TermYear>();
    const std::array<std::int64_t, 24>& byIndex = astronomicalTermSeconds(year);
    for (std::size_t i = 0; i < 24; ++i) {
        const int index = termIndexOfTermNumber(static_cast<int>(i) + 1);
        terms->seconds[i] = byIndex[static_cast<std::size_t>(index - 1)];
        terms->exact[i] = exactMomentOfCivilSecond(terms->seconds[i]);
    }
    return terms;
}

// The terms of a year of a mode, made once. Years are first read as the
// mode's services read them: the formula's within ±TermYearLimit, the
// astronomical ones within their table's years.
const TermYear& termYear(int year, CalendarMode mode) {
    if (mode == CalendarMode::Astronomical) {
        static YearCache<TermYear> astronomical(FirstAstronomicalTermYear, LastAstronomicalTermYear);
        const int y = std::clamp(year, FirstAstronomicalTermYear, LastAstronomicalTermYear);
        return astronomical.get(y, astronomicalTermYear);
    }
    static YearCache<TermYear> formula(-TermYearLimit, TermYearLimit);
    return formula.get(clampTermYear(year), formulaTermYear);
}

CivilMoment momentOf(const TermPlace& place) {
    const double hours = place.fraction * 24;
    const int hour = std::clamp(static_cast<int>(std::floor(hours)), 0, 23);
    const int minute = std::clamp(static_cast<int>(std::floor((hours - hour) * 60)), 0, 59);
    return {place.date.year, place.date.month, place.date.day, hour, minute};
}

std::string termText(int index, const TermPlace& place) {
    const CivilMoment m = momentOf(place);
    std::string text(ganzhi::nameAt(ganzhi::TermNameTable, index));
    text += ' ';
    text += std::to_string(m.month) + "月" + std::to_string(m.day) + "日 ";
    text += std::to_string(m.hour) + ":" + (m.minute < 10 ? "0" : "") + std::to_string(m.minute);
    return text;
}

double dayCountWithTime(const CivilMoment& m) {
    return dayCount(m.year, m.month, m.day, lunarCalendarKind) + m.hour / 24.0 + m.minute / 1440.0;
}

}  // namespace

int termIndexOfTermNumber(int termNumber) {
    const int i = ((termNumber - 3) % 24 + 24) % 24;  // 0 for 立春
    return i + 1;
}

int termNumberOfTermIndex(int termIndex) { return termIndex <= 22 ? termIndex + 2 : termIndex - 22; }

MonthTerms::MonthTerms(int year, int month, CalendarKind kind) {
    if (month < 1 || month > 12) {
        throw std::invalid_argument("MonthTerms: month " + std::to_string(month) + " is not 1..12");
    }
    if (!isKnownKind(kind)) {
        throw std::invalid_argument("MonthTerms: unknown calendar kind " +
                                    std::to_string(static_cast<int>(kind)));
    }
    year = clampTermYear(year);
    // The four terms around month m are TermNumbers 2m-2 … 2m+1, where 25 is
    // 小寒 of the same year. Normally 2m-1 (the 节) and 2m (the 中气) fall in
    // month m; when a neighbour does instead, the pair slides towards it.
    std::array<int, 4> numbers{};
    std::array<TermPlace, 4> places{};
    for (int i = 0; i < 4; ++i) {
        int n = 2 * month - 2 + i;
        if (n == 25) n = 1;
        numbers[static_cast<std::size_t>(i)] = n;
        places[static_cast<std::size_t>(i)] = placeOfTerm(year, n, kind);
    }
    auto liesInMonth = [&](const TermPlace& p) { return p.date.year == year && p.date.month == month; };
    std::size_t first = 1;
    if (liesInMonth(places[0])) first = 0;
    if (liesInMonth(places[3])) first = 2;

    for (std::size_t i = 0; i < 2; ++i) {
        const TermPlace& p = places[first + i];
        const int index = termIndexOfTermNumber(numbers[first + i]);
        terms_[i] = {index, p.date.day, p.fraction, p.date};
        texts_[i] = termText(index, p);
    }
}

std::array<CivilMoment, 24> termMomentsOfYear(int year) {
    const TermYear& terms = termYear(year, CalendarMode::Formula);
    std::array<CivilMoment, 24> moments{};
    for (int n = 1; n <= 24; ++n) {
        moments[static_cast<std::size_t>(termIndexOfTermNumber(n) - 1)] = terms.minutes[static_cast<std::size_t>(n - 1)];
    }
    return moments;
}

// Taken straight from the formula. Searching the twelve months' term pairs
// for the index gives the same moment whenever each month holds its two
// terms; in the far years where a term has drifted into the neighbouring
// month a pair search would miss it or report it under the wrong month.
CivilMoment termMoment(int year, int termIndex) {
    if (termIndex < 1 || termIndex > 24) {
        throw std::invalid_argument("termMoment: term index " + std::to_string(termIndex) +
                                    " is not 1..24");
    }
    return termYear(year, CalendarMode::Formula).minutes[static_cast<std::size_t>(termNumberOfTermIndex(termIndex) - 1)];
}

ExactMoment exactTermMoment(int year, int termIndex, CalendarMode mode) {
    if (termIndex < 1 || termIndex > 24) {
        throw std::invalid_argument("exactTermMoment: term index " + std::to_string(termIndex) +
                                    " is not 1..24");
    }
    return termYear(year, mode).exact[static_cast<std::size_t>(termNumberOfTermIndex(termIndex) - 1)];
}

std::int64_t termSecondOf(int year, int termIndex, CalendarMode mode) {
    if (termIndex < 1 || termIndex > 24) {
        throw std::invalid_argument("termSecondOf: term index " + std::to_string(termIndex) + " is not 1..24");
    }
    return termYear(year, mode).seconds[static_cast<std::size_t>(termNumberOfTermIndex(termIndex) - 1)];
}

TermSpan termSpanAt(const CivilMoment& moment, CalendarMode mode) {
    const int y = clampTermYear(moment.year);
    const std::int64_t second = civilSecondOf(moment);
    // The terms in civil order over the year before, the year and the year
    // after (72 in all) follow one another about fifteen days apart, so the
    // first one strictly after the moment, the next term, is found by
    // halving the range instead of walking it. Of the astronomical terms
    // only 小寒 ever leaves its civil year (for late December of the year
    // before, in the Julian years 700..1582), so for them the first term
    // after a moment of the year lies between the year's 小寒 (24) and the
    // next year's 大寒 (49), and the search stays near the year.
    const bool astronomical = mode == CalendarMode::Astronomical;
    const int count = astronomical ? 49 : 72;
    const std::array<const TermYear*, 3> years = {&termYear(y - 1, mode), &termYear(y, mode), &termYear(y + 1, mode)};
    const auto secondAt = [&years](int i) {
        return years[static_cast<std::size_t>(i / 24)]->seconds[static_cast<std::size_t>(i % 24)];
    };
    const auto exactAt = [&years](int i) {
        return years[static_cast<std::size_t>(i / 24)]->exact[static_cast<std::size_t>(i % 24)];
    };
    int low = astronomical ? 24 : 0;
    int high = count;  // the answer lies in [low, high]; high = none found
    while (low < high) {
        const int mid = (low + high) / 2;
        if (secondAt(mid) > second) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    if (low == 72) {
        // Only a moment beyond the last supported year gets here: 冬至 is the
        // last term of the last year searched.
        const ExactMoment winter = exactAt(71);
        return {22, 23, winter, winter};
    }
    const int next = termIndexOfTermNumber(low % 24 + 1);
    // Before the first term searched (only far outside the supported years)
    // that term's moment stands in for the one in force.
    return {next == 1 ? 24 : next - 1, next, exactAt(low > 0 ? low - 1 : 0), exactAt(low)};
}

int wholeDayTermLength(const CivilMoment& a, const CivilMoment& b) {
    const double days = std::fabs(dayCountWithTime(a) - dayCountWithTime(b));
    if (!std::isfinite(days)) return 0;
    return static_cast<int>(std::min(std::trunc(days), static_cast<double>(INT_MAX)));
}

int wholeDaysBetween(const ExactMoment& a, const ExactMoment& b) {
    const std::int64_t seconds = civilSecondOf(a) - civilSecondOf(b);
    return static_cast<int>(std::min<std::int64_t>((seconds < 0 ? -seconds : seconds) / SecondsPerDay, INT_MAX));
}

}  // namespace calendar
