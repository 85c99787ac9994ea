#include "calendar/leap_months.h"

#include "leap_tables.h"

namespace calendar {
namespace {

using leap_tables::LeapCounts;
using leap_tables::LeapMonths;

static_assert(leap_tables::FirstYear == FirstLeapTableYear && leap_tables::LastYear == LastLeapTableYear);
static_assert(LeapMonths.size() == LastLeapTableYear - FirstLeapTableYear + 1);
static_assert(LeapCounts.size() == LeapMonths.size() - 1);

constexpr int leapMonthAt(std::size_t position) {
    const char c = LeapMonths[position];
    return c >= 'a' ? c - 'a' + 10 : c - '0';
}

// The counts are the running sum of the months table (year 0 skipped).
constexpr bool countsAreRunningSum() {
    int total = 0;
    std::size_t countIndex = 0;
    for (std::size_t i = 0; i < LeapMonths.size(); ++i) {
        const int month = leapMonthAt(i);
        if (month < 0 || month > 12) return false;
        if (month > 0) ++total;
        if (static_cast<int>(i) + FirstLeapTableYear == 0) continue;
        if (LeapCounts[countIndex++] != total) return false;
    }
    return true;
}
static_assert(countsAreRunningSum());

}  // namespace

int leapMonth(int year) {
    if (year < FirstLeapTableYear || year > LastLeapTableYear) return 0;
    return leapMonthAt(static_cast<std::size_t>(year - FirstLeapTableYear));
}

int leapCount(int year) {
    if (year < FirstLeapTableYear) return 0;
    if (year > LastLeapTableYear) year = LastLeapTableYear;
    const int position = year < 0 ? year - FirstLeapTableYear
                         : year == 0 ? -1 - FirstLeapTableYear
                                     : year - FirstLeapTableYear - 1;
    return LeapCounts[static_cast<std::size_t>(position)];
}

}  // namespace calendar
