// Writes tests/data/chart_digest_1901_2050.txt: one digest per year of all
// the year's charts (see tests/cli/chart_digest.h). Run it only when the
// charts are meant to change, and say why in the commit.
//   cmake --build build --target gen_chart_digest
//   build/tests/cli/gen_chart_digest > tests/data/chart_digest_1901_2050.txt
#include <cinttypes>
#include <cstdio>

#include "chart_digest.h"

int main() {
    std::printf("# year, FNV-1a 64 of the JSON of every chart of the year (formula mode)\n");
    for (int year = 1901; year <= 2050; ++year) {
        std::printf("%d %016" PRIx64 "\n", year, digest::yearDigest(year));
    }
    return 0;
}
