#pragma once
// Runs a program the way a script would and keeps what it printed: the
// tests of qmchart and its subcommands look at the exit status, standard
// output and standard error of the real executable.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct CommandResult {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string readAll(FILE* file) {
    std::string text;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file)) text.append(buffer.data(), n);
    return text;
}

// Runs a shell command line (its arguments quoted by the caller). Standard
// output is kept unless the line redirects it; standard error is kept.
inline CommandResult runCommand(const std::string& commandLine) {
    std::string errorsPath = ::testing::TempDir() + "qmpan-stderr-XXXXXX";
    const int fd = mkstemp(errorsPath.data());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    FILE* pipe = popen((commandLine + " 2>" + errorsPath).c_str(), "r");
    CommandResult result;
    if (pipe == nullptr) return result;
    result.out = readAll(pipe);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* errors = std::fopen(errorsPath.c_str(), "rb")) {
        result.err = readAll(errors);
        std::fclose(errors);
    }
    std::remove(errorsPath.c_str());
    return result;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) result.push_back(text.substr(start));
    return result;
}

}  // namespace testsupport
