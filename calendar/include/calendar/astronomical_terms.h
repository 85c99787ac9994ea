#pragma once
// Solar-term moments of the astronomical calendar: term index k (1 = 立春 …
// 22 = 冬至, 23 = 小寒, 24 = 大寒) is the moment when the apparent longitude
// of the Sun reaches 315° + 15°·(k − 1), taken to the nearest second.
//
// The years people chart, TermTableFirstYear..TermTableLastYear, are read
// from a table generated with this computation (tools/gen-term-table.cpp);
// the terms of any other civil year are computed once, on first use, and
// kept for the life of the program. Any thread may ask.

#include <array>
#include <cstdint>

namespace calendar {

// Years outside this range are read as its nearest end.
inline constexpr int FirstAstronomicalTermYear = 0;
inline constexpr int LastAstronomicalTermYear = 10100;

// The years of the generated table.
inline constexpr int TermTableFirstYear = 1800;
inline constexpr int TermTableLastYear = 2200;

// Apparent solar longitude of term index k, in degrees.
double termLongitude(int termIndex);

// Civil seconds (civil_second.h) of the 24 terms of civil year `year`,
// entry k − 1 for term index k. The terms of a year are those from the 小寒
// nearest 5 January to the following 冬至; all of them fall in the year,
// except that in the Julian years of about 700..1582, whose dates run days
// behind the seasons, that 小寒 falls at the end of the year before.
const std::array<std::int64_t, 24>& astronomicalTermSeconds(int year);

// The same computed from the theory every time, table or not: for the
// table's generator and its test. Milliseconds per year.
std::array<std::int64_t, 24> computeAstronomicalTermSeconds(int year);

}  // namespace calendar
