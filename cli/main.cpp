// qmchart: prints the four pillars of a moment (default: now).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "calendar/moment.h"
#include "calendar/pillars.h"
#include "ganzhi/lookups.h"

namespace {

bool parseNumber(const std::string& text, std::size_t from, std::size_t length, int& out) {
    if (from + length > text.size()) return false;
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

int monthLength(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

calendar::CivilMoment now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"qmchart: the four pillars of a moment"};
    std::string dateText;
    std::string timeText;
    app.add_option("date", dateText, "date as YYYY-MM-DD (default: today)");
    app.add_option("time", timeText, "time as HH:MM (default: now, or 00:00 with a date)");
    CLI11_PARSE(app, argc, argv);

    calendar::CivilMoment m = now();
    if (!dateText.empty()) {
        m.hour = 0;
        m.minute = 0;
        if (dateText.size() != 10 || dateText[4] != '-' || dateText[7] != '-' ||
            !parseNumber(dateText, 0, 4, m.year) || !parseNumber(dateText, 5, 2, m.month) ||
            !parseNumber(dateText, 8, 2, m.day) || m.month < 1 || m.month > 12 || m.day < 1 ||
            m.day > monthLength(m.year, m.month)) {
            std::cerr << "qmchart: no such date: " << dateText << " (expected YYYY-MM-DD)\n";
            return 2;
        }
    }
    if (!timeText.empty()) {
        if (timeText.size() != 5 || timeText[2] != ':' || !parseNumber(timeText, 0, 2, m.hour) ||
            !parseNumber(timeText, 3, 2, m.minute) || m.hour > 23 || m.minute > 59) {
            std::cerr << "qmchart: no such time: " << timeText << " (expected HH:MM)\n";
            return 2;
        }
    }
    const calendar::FourPillars p = calendar::computeFourPillars(m);
    std::cout << ganzhi::ganZhiName(p.year) << "年 " << ganzhi::ganZhiName(p.month) << "月 "
              << ganzhi::ganZhiName(p.day) << "日 " << ganzhi::ganZhiName(p.hour) << "时\n";
    return 0;
}
