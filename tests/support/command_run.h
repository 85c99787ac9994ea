#pragma once
// Runs a program the way a script would and keeps what it printed: the
// tests of qmchart and its subcommands look at the exit status, standard
// output and standard error of the real executable.

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// Where the program's standard output goes: kept for the test, or into an
// output that refuses every write (a full device, or a pipe nobody reads).
enum class Output { Kept, Unwritable };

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

#ifndef _WIN32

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

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline bool canMakeUnwritableOutput() { return access("/dev/full", W_OK) == 0; }

// Runs `program` with exactly these arguments, each handed over as it is.
inline CommandResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                Output output = Output::Kept) {
    std::string line = shellQuoted(program);
    for (const std::string& arg : args) line += " " + shellQuoted(arg);
    if (output == Output::Unwritable) line += " >/dev/full";
    return runCommand(line);
}

#else  // Windows: no shell in between; the arguments go out as UTF-16.

namespace windows_detail {

inline std::wstring wide(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), units);
    return result;
}

// One argument quoted so that the C runtime's split of the command line
// gives it back unchanged.
inline std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

inline SECURITY_ATTRIBUTES* inheritable() {
    static SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return &attributes;
}

// A temporary file the child can write to; it is gone once closed.
inline HANDLE temporaryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"qmp", 0, path) == 0) {
        ADD_FAILURE() << "no temporary file";
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       inheritable(), CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

inline std::string readBack(HANDLE file) {
    std::string text;
    if (file == INVALID_HANDLE_VALUE || SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return text;
    }
    std::array<char, 4096> buffer{};
    DWORD n = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) && n > 0) {
        text.append(buffer.data(), n);
    }
    return text;
}

}  // namespace windows_detail

inline bool canMakeUnwritableOutput() { return true; }

// Runs `program` with exactly these arguments, each handed over as it is.
inline CommandResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                Output output = Output::Kept) {
    using namespace windows_detail;
    CommandResult result;
    std::wstring line = quoted(wide(program));
    for (const std::string& arg : args) line += L" " + quoted(wide(arg));
    HANDLE out = INVALID_HANDLE_VALUE;
    if (output == Output::Kept) {
        out = temporaryFile();
    } else {
        // The reading end is closed at once: every write fails.
        HANDLE reader = INVALID_HANDLE_VALUE;
        if (CreatePipe(&reader, &out, inheritable(), 0)) CloseHandle(reader);
    }
    HANDLE err = temporaryFile();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) result.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        if (output == Output::Kept) result.out = readBack(out);
        result.err = readBack(err);
    } else {
        ADD_FAILURE() << "cannot start " << program << " (error " << GetLastError() << ")";
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    return result;
}

#endif

}  // namespace testsupport
