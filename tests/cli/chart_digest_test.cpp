// Every chart of 1901-2050 in formula mode, held against the digests written
// before the engine's internals were last reworked (tools/gen-chart-digest.cpp
// writes them). A difference names the first year whose charts changed.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "chart_digest.h"

namespace {

std::map<int, std::string> committedDigests() {
    std::map<int, std::string> digests;
    std::ifstream in(QMPAN_TEST_DATA_DIR "/chart_digest_1901_2050.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int year = 0;
        std::string hash;
        if (fields >> year >> hash) digests[year] = hash;
    }
    return digests;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

class ChartDigest : public ::testing::TestWithParam<int> {};

TEST_P(ChartDigest, EveryChartOfTheYearsIsUnchanged) {
    static const std::map<int, std::string> digests = committedDigests();
    ASSERT_EQ(digests.size(), 150u) << "tests/data/chart_digest_1901_2050.txt is incomplete";
    const int first = GetParam();
    for (int year = first; year < first + 25; ++year) {
        ASSERT_EQ(hex(digest::yearDigest(year)), digests.at(year)) << "the charts of " << year << " changed";
    }
}

// Six blocks of 25 years, so that the blocks run side by side.
INSTANTIATE_TEST_SUITE_P(Years, ChartDigest, ::testing::Values(1901, 1926, 1951, 1976, 2001, 2026),
                         [](const auto& param) { return "From" + std::to_string(param.param); });

}  // namespace
