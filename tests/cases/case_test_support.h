#pragma once
// Shared pieces of the case tests: a scratch folder, opening a library in it,
// and drafts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "cases/case_library.h"

namespace casetest {

// A folder removed with the test.
struct Scratch {
    Scratch() {
        // A new folder of a random name under the test's temporary folder
        // (mkdtemp, where Windows has none).
        std::random_device random;
        std::error_code error;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            const std::string name = ::testing::TempDir() + "qmpan-cases-" + std::to_string(random());
            if (std::filesystem::create_directory(name, error)) path = name;
        }
        EXPECT_FALSE(path.empty());
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// The bytes of a file; empty when there is none.
inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

inline bool fileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// Opens a library that must open cleanly.
inline std::unique_ptr<cases::CaseLibrary> openClean(const std::string& path) {
    cases::OpenResult opened = cases::CaseLibrary::open(path);
    EXPECT_TRUE(opened.library) << opened.error.message;
    EXPECT_EQ(opened.notice, "");
    return std::move(opened.library);
}

inline cases::CaseDraft draft(const std::string& title, calendar::CivilMoment moment = {2024, 3, 5, 14, 7},
                              chart::ChartMethod method = chart::ChartMethod::ChaiBu) {
    cases::CaseDraft d;
    d.title = title;
    d.moment = moment;
    d.method = method;
    return d;
}

// Saves a case that must save; gives its id.
inline std::int64_t add(cases::CaseLibrary& library, const cases::CaseDraft& d) {
    const cases::Result<std::int64_t> id = library.addCase(d);
    EXPECT_TRUE(id) << id.error.message;
    return id ? *id : 0;
}

// Titles of every live case, newest first.
inline std::vector<std::string> titles(const cases::CaseLibrary& library, cases::CaseQuery query = {}) {
    query.limit = 0;
    const cases::Result<cases::CasePage> page = library.findCases(query);
    EXPECT_TRUE(page) << page.error.message;
    std::vector<std::string> result;
    if (page) {
        for (const cases::CaseSummary& s : page->cases) result.push_back(s.title);
    }
    return result;
}

inline int caseCount(const cases::CaseLibrary& library) {
    const cases::Result<cases::CasePage> page = library.findCases({});
    return page ? page->total : -1;
}

}  // namespace casetest
