// No case is lost: a writer killed in the middle of saving, a disk that is
// full, a disk that is read-only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <thread>

#include "case_test_support.h"
#include "sqlite_db.h"

using namespace casetest;
using cases::ErrorKind;

namespace {

std::string integrityOf(const std::string& path) {
    const cases::detail::Database raw(path, cases::detail::Database::Mode::ReadOnly);
    return raw.text("PRAGMA integrity_check");
}

std::set<std::string> allTitles(const cases::CaseLibrary& library) {
    const std::vector<std::string> t = titles(library);
    return {t.begin(), t.end()};
}

// Starts case_writer with its standard output on a pipe; gives its pid and
// the pipe's reading end.
std::pair<pid_t, int> startWriter(const std::string& path, const std::string& prefix) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(CASE_WRITER_PATH, CASE_WRITER_PATH, path.c_str(), prefix.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads until the writer has reported its first save (or ten seconds pass).
std::string readFirstLine(int fd) {
    std::string text;
    char buffer[4096];
    pollfd wait{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos && ::poll(&wait, 1, 10000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

}  // namespace

TEST(Reliability, AWriterKilledInTheMiddleOfSavingLosesNoSavedCase) {
    Scratch scratch;
    const std::string path = scratch.file("cases.sqlite");
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> pause(0, 250);
    std::set<std::string> saved;
    constexpr int Rounds = 12;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto [pid, out] = startWriter(path, "r" + std::to_string(round));
        ASSERT_GT(pid, 0);
        // Once the writer is saving, it is killed at a random moment.
        std::string lines = readFirstLine(out);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        lines += readAll(out);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
            saved.insert(lines.substr(start, end - start));
        }

        ASSERT_EQ(integrityOf(path), "ok");
        auto library = openClean(path);
        ASSERT_TRUE(library);
        const std::set<std::string> there = allTitles(*library);
        for (const std::string& title : saved) EXPECT_TRUE(there.count(title)) << title << " was lost";
        // A save that had not returned is there whole or not at all.
        cases::CaseQuery tagged;
        tagged.tag = "kill";
        EXPECT_EQ(library->findCases(tagged)->total, static_cast<int>(there.size()));
    }
    EXPECT_GE(saved.size(), static_cast<std::size_t>(Rounds));
}

// The disk tests mount a small tmpfs in a mount namespace of their own, so
// nothing of it is seen outside the test or outlives it. That needs root.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
        if (::unshare(CLONE_NEWNS) != 0) {
            GTEST_SKIP() << "no mount namespace of its own (" << std::strerror(errno) << ")";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("qmpan-cases-test", mountPoint().c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs (" << std::strerror(errno) << ")";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(mountPoint().c_str(), MNT_DETACH);
    }
    void remount(const char* options, unsigned long flags) {
        ASSERT_EQ(::mount("qmpan-cases-test", mountPoint().c_str(), "tmpfs", MS_REMOUNT | flags, options), 0)
            << std::strerror(errno);
    }
    std::string mountPoint() const { return scratch.path; }
    std::string path() const { return scratch.file("cases.sqlite"); }

    Scratch scratch;
    bool mounted = false;
};

TEST_F(SmallDisk, AFullDiskRefusesTheSaveWithAClearMessageAndLosesNothing) {
    std::set<std::string> saved;
    cases::Error refusal;
    {
        auto library = openClean(path());
        ASSERT_TRUE(library);
        for (int n = 0; n < 1000; ++n) {
            cases::CaseDraft d = draft("full-" + std::to_string(n), {2000, 1, 1 + n % 28, n % 24, 0});
            d.reading = std::string(1500, 'x');
            const cases::Result<std::int64_t> id = library->addCase(d);
            if (!id) {
                refusal = id.error;
                break;
            }
            saved.insert(d.title);
        }
        ASSERT_EQ(refusal.kind, ErrorKind::DiskFull) << refusal.message;
        EXPECT_NE(refusal.message.find("is full"), std::string::npos) << refusal.message;
        EXPECT_NE(refusal.message.find("Nothing was changed"), std::string::npos);
        ASSERT_GT(saved.size(), 5u);
        // What was saved can still be read while the disk is full.
        EXPECT_EQ(allTitles(*library), saved);
    }
    {
        auto library = openClean(path());
        ASSERT_TRUE(library);
        EXPECT_EQ(allTitles(*library), saved);
    }
    // With room again the library takes cases as before.
    remount("size=4m", 0);
    EXPECT_EQ(integrityOf(path()), "ok");
    auto library = openClean(path());
    ASSERT_TRUE(library);
    add(*library, draft("after"));
    EXPECT_EQ(allTitles(*library).size(), saved.size() + 1);
}

TEST_F(SmallDisk, AReadOnlyDiskIsRefusedWithAClearMessageAndLosesNothing) {
    {
        auto library = openClean(path());
        ASSERT_TRUE(library);
        for (const char* title : {"一", "二", "三"}) add(*library, draft(title));
    }
    remount(nullptr, MS_RDONLY);
    const cases::OpenResult opened = cases::CaseLibrary::open(path());
    EXPECT_FALSE(opened.library);
    EXPECT_EQ(opened.error.kind, ErrorKind::ReadOnly);
    EXPECT_NE(opened.error.message.find("read-only"), std::string::npos) << opened.error.message;
    EXPECT_EQ(opened.notice, "");

    remount(nullptr, 0);
    auto library = openClean(path());
    ASSERT_TRUE(library);
    EXPECT_EQ(allTitles(*library), (std::set<std::string>{"一", "二", "三"}));
}
