// The case library with 10,000 cases: opening the library page (the newest
// page and the count), full-text searches, saving a case, opening a case.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "cases/case_library.h"
#include "cases/chart_check.h"

namespace {

constexpr int LibrarySize = 10000;

// Phrases the notes are made of, so that searches find a realistic share.
constexpr const char* Phrases[] = {
    "今年财运如何", "生门临乙", "开门见喜", "婚姻可成否", "病在何处", "出行吉凶", "官司输赢", "失物可寻",
    "考试能否过", "六合临门", "白虎当道", "玄武主盗", "值符落宫", "太阴护佑", "九天高飞", "九地藏形",
    "伤门主伤", "杜门闭塞", "景门文书", "死门不利", "惊门口舌", "休门休养", "天蓬大盗", "天芮病星",
    "客户回款", "合同签约", "房屋买卖", "工作调动", "远行平安", "钥匙在车里", "三月应验", "秋后有信",
};
constexpr const char* Categories[] = {"求财", "婚姻", "疾病", "出行", "官司", "失物", "考试", "其他"};
constexpr const char* Methods[] = {"拆补", "阴盘", "天乙"};

struct Library {
    std::string dir;
    std::unique_ptr<cases::CaseLibrary> library;
    std::string path;
    ~Library() {
        library.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};
Library* shared = nullptr;

std::string phrases(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Phrases[random() % std::size(Phrases)] + std::string(i % 3 == 2 ? "。" : "，");
    return text;
}

// Fills the library through one import of 10,000 cases.
Library& library() {
    if (shared) return *shared;
    shared = new Library;
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qmpan-case-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "case_bench: no scratch folder\n");
        std::exit(1);
    }
    shared->dir = pattern;
    shared->path = shared->dir + "/cases.sqlite";
    shared->library = std::move(cases::CaseLibrary::open(shared->path).library);
    if (!shared->library) {
        std::fprintf(stderr, "case_bench: cannot open %s\n", shared->path.c_str());
        std::exit(1);
    }
    std::mt19937 random(12345);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int n = 0; n < LibrarySize; ++n) {
        char moment[32];
        std::snprintf(moment, sizeof moment, "%04d-%02d-%02d %02d:%02d", 1950 + static_cast<int>(random() % 80),
                      1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28),
                      static_cast<int>(random() % 24), static_cast<int>(random() % 60));
        list.push_back({{"moment", moment},
                        {"method", Methods[random() % 3]},
                        {"title", "案例" + std::to_string(n) + " " + Phrases[random() % std::size(Phrases)]},
                        {"category", Categories[random() % 8]},
                        {"question", phrases(random, 2)},
                        {"reading", phrases(random, 12)},
                        {"outcome", phrases(random, 3)},
                        {"tags", {Phrases[random() % std::size(Phrases)], "第" + std::to_string(n % 20) + "组"}},
                        {"created", "2024-01-01T00:00:00.000Z"}});
    }
    const nlohmann::ordered_json doc = {{"format", "qmpan-cases"}, {"version", 1}, {"cases", list}};
    const auto report = shared->library->importJson(doc.dump());
    if (!report || report->addedIds.size() != LibrarySize) std::fprintf(stderr, "case_bench: filling failed\n");
    return *shared;
}

void BM_OpenLibraryPage(benchmark::State& state) {
    cases::CaseLibrary& lib = *library().library;
    cases::CaseQuery query;  // newest first, the first 100
    for (auto _ : state) {
        auto page = lib.findCases(query);
        if (!page || page->total < LibrarySize) {
            state.SkipWithError("no page");
            break;
        }
        benchmark::DoNotOptimize(page);
    }
}

void BM_Search(benchmark::State& state, const char* words) {
    cases::CaseLibrary& lib = *library().library;
    cases::CaseQuery query;
    query.text = words;
    int total = 0;
    for (auto _ : state) {
        auto page = lib.findCases(query);
        if (!page) {
            state.SkipWithError("no page");
            break;
        }
        total = page->total;
        benchmark::DoNotOptimize(page);
    }
    state.counters["matches"] = total;
}

void BM_SearchFiltered(benchmark::State& state) {
    cases::CaseLibrary& lib = *library().library;
    cases::CaseQuery query;
    query.text = "财运";
    query.category = "求财";
    query.method = chart::ChartMethod::ChaiBu;
    query.from = calendar::CivilMoment{1980, 1, 1, 0, 0};
    query.to = calendar::CivilMoment{2010, 12, 31, 23, 59};
    int total = 0;
    for (auto _ : state) {
        auto page = lib.findCases(query);
        total = page ? page->total : -1;
        benchmark::DoNotOptimize(page);
    }
    state.counters["matches"] = total;
}

void BM_SaveCase(benchmark::State& state) {
    cases::CaseLibrary& lib = *library().library;
    std::mt19937 random(7);
    int n = 0;
    for (auto _ : state) {
        cases::CaseDraft d;
        d.moment = {2000 + n % 30, 1 + n % 12, 1 + n % 28, n % 24, n % 60};
        d.title = "新案 " + std::to_string(n++);
        d.category = "求财";
        d.question = phrases(random, 2);
        d.reading = phrases(random, 12);
        d.tags = {"新", "测"};
        if (!lib.addCase(d)) state.SkipWithError("save failed");
    }
}

void BM_OpenCase(benchmark::State& state) {
    cases::CaseLibrary& lib = *library().library;
    std::int64_t id = 1;
    for (auto _ : state) {
        const auto record = lib.getCase(id);
        if (!record) {
            state.SkipWithError("no case");
            break;
        }
        const cases::ChartCheck check = cases::recomputeCase(*record);
        benchmark::DoNotOptimize(check);
        id = id % LibrarySize + 1;
    }
}

void BM_OpenLibraryFile(benchmark::State& state) {
    const std::string path = library().path;
    for (auto _ : state) {
        auto opened = cases::CaseLibrary::open(path);
        if (!opened.library) state.SkipWithError("open failed");
    }
}

}  // namespace

BENCHMARK(BM_OpenLibraryPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_characters, "财运")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, one_character, "婚")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, four_characters, "财运如何")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_words, "生门临乙 三月")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, no_match, "没有这样的话")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLibraryFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shared;  // closes the library and removes its folder
    return 0;
}
