// Writes calendar/src/new_moon_table.h: the day on which every lunar month
// from 98 to 10001 begins, as the length (29 or 30 days) of each month after
// the first. The new moons come from calendar/astronomy.h (ELP2000-82B and
// VSOP87 through libnova), their days from calendar/lunar_reckoning.h.
//
// The full lunar series takes milliseconds per evaluation, so a run takes
// minutes; it splits the months over worker processes (libnova cannot run
// in two threads of one process).
//
//   cmake --build build --target gen_new_moon_table
//   build/calendar/gen_new_moon_table calendar/src/new_moon_table.h [jobs [first-year last-year]]

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/astronomy.h"
#include "calendar/civil.h"
#include "calendar/civil_second.h"
#include "calendar/lunar_reckoning.h"

namespace {

using calendar::astronomy::lunarElongation;
using calendar::astronomy::terrestrialTime;

using calendar::astronomy::SynodicMonthDays;

// Mean new moon number k (0 = January 2000) in TT (Meeus, Astronomical
// Algorithms, eq. 49.1), only a starting point for the search.
double meanNewMoon(double k) {
    const double T = k / 1236.85;
    return 2451550.09766 + SynodicMonthDays * k + T * T * (0.00015437 + T * (-0.000000150 + T * 0.00000000073));
}

// The day of new moon k. Secant steps on the Moon's elongation stop once
// the last step is under a second and the moment lies more than a minute
// from the midnights around it, or the steps stop shrinking.
std::int64_t dayOfNewMoon(long k) {
    double t0 = meanNewMoon(static_cast<double>(k));
    t0 -= (terrestrialTime(t0) - t0);  // TT → UT, near enough for a start
    const auto f = [](double ut) { return lunarElongation(terrestrialTime(ut)); };
    double f0 = f(t0);
    double t1 = t0 - f0 / 12.19;
    for (int i = 0; i < 30; ++i) {
        const double f1 = f(t1);
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        const double step = std::fabs(t1 - t0) * 86400;
        if (step < 1e-3) break;
        if (step < 1) {
            const std::int64_t s = calendar::civilSecondOfJulianDay(t1);
            const std::int64_t day = calendar::lunarReckoningDay(s);
            if (calendar::lunarReckoningDay(s - 60) == day && calendar::lunarReckoningDay(s + 60) == day) break;
        }
    }
    return calendar::lunarReckoningDay(calendar::civilSecondOfJulianDay(t1));
}

long lunationNear(int year, int month, int day) {
    const double jd = calendar::dayCount(year, month, day, calendar::CalendarKind::Automatic) + 1721425;
    return std::lround((jd - 2451550.1) / SynodicMonthDays);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [jobs]\n", argv[0]);
        return 2;
    }
    const int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    // A shorter span of years may be asked for, to check the tool itself.
    const int firstYear = argc > 4 ? std::atoi(argv[3]) : 98;
    const int lastYear = argc > 4 ? std::atoi(argv[4]) : 10001;
    const long first = lunationNear(firstYear, 7, 1);
    const long last = lunationNear(lastYear, 6, 1);
    const long count = last - first + 1;

    // Each worker writes the days of its share of the months to a pipe.
    std::vector<std::int64_t> days(static_cast<std::size_t>(count));
    std::vector<std::pair<pid_t, int>> workers;
    for (int j = 0; j < jobs; ++j) {
        const long from = first + count * j / jobs;
        const long to = first + count * (j + 1) / jobs;
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fds[0]);
            for (long k = from; k < to; ++k) {
                const std::int64_t d = dayOfNewMoon(k);
                if (write(fds[1], &d, sizeof d) != static_cast<ssize_t>(sizeof d)) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    // Read every pipe as it fills: a worker blocks once its pipe is full.
    std::vector<std::size_t> received(workers.size(), 0);
    std::size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        std::vector<std::size_t> which;
        for (std::size_t j = 0; j < workers.size(); ++j) {
            if (workers[j].second < 0) continue;
            fds.push_back({workers[j].second, POLLIN, 0});
            which.push_back(j);
        }
        if (poll(fds.data(), fds.size(), -1) < 0) return 1;
        for (std::size_t f = 0; f < fds.size(); ++f) {
            if (fds[f].revents == 0) continue;
            const std::size_t j = which[f];
            const long from = first + count * static_cast<long>(j) / jobs;
            const long to = first + count * static_cast<long>(j + 1) / jobs;
            char* base = reinterpret_cast<char*>(&days[static_cast<std::size_t>(from - first)]);
            const std::size_t size = static_cast<std::size_t>(to - from) * sizeof(std::int64_t);
            const ssize_t n = read(workers[j].second, base + received[j], size - received[j]);
            if (n < 0) return 1;
            received[j] += static_cast<std::size_t>(n);
            if (n == 0) {
                close(workers[j].second);
                workers[j].second = -1;
                --open;
                int status = 0;
                waitpid(workers[j].first, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received[j] != size) return 1;
            }
        }
    }

    // Four months to a hexadecimal digit, the first month in the lowest bit:
    // a set bit is a month of 30 days.
    std::string lengths;
    for (std::size_t i = 1; i < days.size(); i += 4) {
        int digit = 0;
        for (std::size_t b = 0; b < 4 && i + b < days.size(); ++b) {
            const std::int64_t length = days[i + b] - days[i + b - 1];
            if (length != 29 && length != 30) {
                std::fprintf(stderr, "month %zu lasts %lld days\n", i + b, static_cast<long long>(length));
                return 1;
            }
            if (length == 30) digit |= 1 << b;
        }
        lengths += "0123456789abcdef"[digit];
    }

    std::ofstream out(argv[1]);
    out << "#pragma once\n"
           "// Generated by tools/gen-new-moon-table.cpp; do not edit.\n"
           "//\n"
           "// The days on which the lunar months of the years 98..10001 begin: the\n"
           "// day count (civil.h) of the first, and the length of each month from\n"
           "// there, four months to a hexadecimal digit, the earliest in the lowest\n"
           "// bit, a set bit for 30 days and a clear one for 29.\n"
           "\n"
           "#include <cstdint>\n"
           "#include <string_view>\n"
           "\n"
           "namespace calendar::new_moon_table {\n"
           "\n"
        << "inline constexpr std::int64_t FirstDay = " << days.front() << ";\n"
        << "inline constexpr int NewMoonCount = " << days.size() << ";\n"
        << "\n"
           "inline constexpr std::string_view Lengths =\n";
    for (std::size_t i = 0; i < lengths.size(); i += 100) {
        out << "    \"" << lengths.substr(i, 100) << "\"" << (i + 100 >= lengths.size() ? ";\n" : "\n");
    }
    out << "\n}  // namespace calendar::new_moon_table\n";
    std::printf("wrote %s: %zu months from day %lld\n", argv[1], days.size(), static_cast<long long>(days.front()));
    return out ? 0 : 1;
}
