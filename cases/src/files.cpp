#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "errors.h"
#include "printing/local_time.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

#include <filesystem>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace cases::detail {

namespace {

Error fileError(ErrorKind kind, Fault fault, const std::string& path, int error, std::string message) {
    Error e = makeError(kind, fault, std::move(message));
    e.path = path;
    e.systemError = error;
    e.detail = error ? systemText(error) : std::string();
    return e;
}

#ifdef _WIN32

std::wstring wide(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
}

std::string utf8Of(const std::wstring& text) {
    const std::u8string u8 = std::filesystem::path(text).u8string();
    return std::string(u8.begin(), u8.end());
}

int openFile(const std::string& path, int flags, int mode) {
    int fd = -1;
    return _wsopen_s(&fd, wide(path).c_str(), flags | _O_BINARY, _SH_DENYNO, mode) == 0 ? fd : -1;
}
int closeFile(int fd) { return _close(fd); }
long long readBytes(int fd, char* buffer, std::size_t size) { return _read(fd, buffer, static_cast<unsigned>(size)); }
long long writeBytes(int fd, const char* buffer, std::size_t size) {
    return _write(fd, buffer, static_cast<unsigned>(size));
}
int syncFile(int fd) { return _commit(fd); }
void removeAt(const std::string& path) { _wremove(wide(path).c_str()); }
constexpr int CreateNew = _O_CREAT | _O_EXCL | _O_WRONLY;
constexpr int ReadOnly = _O_RDONLY;
constexpr int PrivateMode = _S_IREAD | _S_IWRITE;

#else

int openFile(const std::string& path, int flags, int mode) { return ::open(path.c_str(), flags | O_CLOEXEC, mode); }
int closeFile(int fd) { return ::close(fd); }
long long readBytes(int fd, char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}
long long writeBytes(int fd, const char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::write(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}
int syncFile(int fd) { return ::fsync(fd); }
void removeAt(const std::string& path) { ::unlink(path.c_str()); }
constexpr int CreateNew = O_CREAT | O_EXCL | O_WRONLY;
constexpr int ReadOnly = O_RDONLY;
constexpr int PrivateMode = 0600;

#endif

// The file name of a path, without its folder.
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PathKind pathKind(const std::string& path, int* error) {
#ifdef _WIN32
    struct _stat64 info {};
    const bool found = _wstat64(wide(path).c_str(), &info) == 0;
    const auto type = info.st_mode & _S_IFMT;
    const bool file = type == _S_IFREG;
    const bool folder = type == _S_IFDIR;
#else
    struct stat info {};
    const bool found = ::stat(path.c_str(), &info) == 0;
    const bool file = S_ISREG(info.st_mode);
    const bool folder = S_ISDIR(info.st_mode);
#endif
    if (!found) {
        const int e = errno;
        if (error) *error = e;
        return e == ENOENT || e == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
    }
    if (file) return PathKind::File;
    if (folder) return PathKind::Folder;
    return PathKind::Other;
}

std::string folderOf(const std::string& path) {
    const std::string name = nameOf(path);
    if (name.size() == path.size()) return ".";
    std::string folder = path.substr(0, path.size() - name.size());
    // "/a/b/" → "/a/b"; the root stays "/".
    while (folder.size() > 1 && (folder.back() == '/'
#ifdef _WIN32
                                 || folder.back() == '\\'
#endif
                                 )) {
        folder.pop_back();
    }
    return folder;
}

bool writable(const std::string& path) {
#ifdef _WIN32
    return _waccess(wide(path).c_str(), 2) == 0;
#else
    return ::access(path.c_str(), W_OK) == 0;
#endif
}

bool exists(const std::string& path) { return pathKind(path) != PathKind::Missing; }

void removeFile(const std::string& path) { removeAt(path); }

std::uint64_t fileSize(const std::string& path) {
#ifdef _WIN32
    struct _stat64 info {};
    return _wstat64(wide(path).c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
#else
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
#endif
}

std::optional<std::string> fileStart(const std::string& path, std::size_t count, int& error) {
    const int fd = openFile(path, ReadOnly, 0);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const long long n = readBytes(fd, bytes.data() + got, count - got);
        if (n < 0) {
            error = errno;
            closeFile(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    closeFile(fd);
    bytes.resize(got);
    return bytes;
}

Result<std::string> readFile(const std::string& path, std::size_t cap) {
    const auto cannotRead = [&](int error) {
        return Result<std::string>::failure(fileError(ErrorKind::BadInput, Fault::CannotRead, path, error,
                                                      "cannot read " + path + ": " + systemText(error)));
    };
    const auto tooLarge = [&] {
        Error e = fileError(
            ErrorKind::BadInput, Fault::FileTooLarge, path, 0,
            path + " is larger than " + std::to_string(cap / (1024 * 1024)) + " MB, the most an import file may hold");
        e.limit = static_cast<std::int64_t>(cap);
        return Result<std::string>::failure(std::move(e));
    };
    const int fd = openFile(path, ReadOnly, 0);
    if (fd < 0) return cannotRead(errno);
    struct Closer {
        int fd;
        ~Closer() { closeFile(fd); }
    } closer{fd};
    // A regular file says its size at once; anything else is read up to the
    // cap and one byte more.
#ifdef _WIN32
    struct _stat64 info {};
    const bool sized = _fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
#endif
    if (sized && static_cast<std::uint64_t>(info.st_size) > cap) return tooLarge();
    // Reserving what may be read keeps the text from growing past it (the
    // pages of an unsized reserve are only touched as they fill).
    std::string bytes;
    bytes.reserve(sized ? static_cast<std::size_t>(info.st_size) : cap + 1);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const long long n = readBytes(fd, buffer.data(), std::min(buffer.size(), cap + 1 - bytes.size()));
        if (n < 0) return cannotRead(errno);
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (bytes.size() > cap) return tooLarge();
    }
    return {std::move(bytes), {}};
}

Status writeFileReplacing(const std::string& path, std::string_view bytes) {
    int kindError = 0;
    const PathKind kind = pathKind(path, &kindError);
    if (kind == PathKind::Folder || kind == PathKind::Other) {
        Error e = fileError(ErrorKind::BadInput, Fault::NotAFile, path, 0,
                            "cannot write " + path + ": it is " +
                                (kind == PathKind::Folder ? "a folder" : "no regular file (a device or a pipe)") +
                                ", not a file to replace");
        return Status::failure(std::move(e));
    }
    if (kind == PathKind::Unknown) {
        return Status::failure(fileError(ErrorKind::BadInput, Fault::CannotWrite, path, kindError,
                                         "cannot write " + path + ": " + systemText(kindError)));
    }
    // The new file is made in the same folder, so that putting it in place
    // is one rename on one disk.
    const std::string folder = folderOf(path);
    const std::string base = folder + "/." + nameOf(path) + ".part-";
    std::string temporary;
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            base + std::to_string(static_cast<long long>(std::time(nullptr)) % 100000) + "-" + std::to_string(attempt);
        fd = openFile(temporary, CreateNew, PrivateMode);
        error = fd < 0 ? errno : 0;
        if (fd < 0 && error != EEXIST) break;
    }
    if (fd < 0) {
        return Status::failure(fileError(ErrorKind::BadInput, Fault::CannotWrite, path, error,
                                         "cannot write " + path + ": " + systemText(error)));
    }
#ifndef _WIN32
    ::fchmod(fd, PrivateMode);  // whatever the umask took away or left
#endif
    const auto failed = [&](int reason) {
        if (fd >= 0) closeFile(fd);
        removeAt(temporary);
        return Status::failure(
            fileError(reason == ENOSPC ? ErrorKind::DiskFull : ErrorKind::Storage, Fault::WriteFailed, path, reason,
                      "writing " + path + " failed: " + systemText(reason) + "; the file was left as it was"));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const long long n = writeBytes(fd, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (n <= 0) return failed(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (syncFile(fd) != 0) return failed(errno);
    const int closing = closeFile(fd);
    fd = -1;
    if (closing != 0) return failed(errno);
    int renameError = 0;
    if (!renameFile(temporary, path, renameError)) return failed(renameError);
    return done();
}

bool createPrivateFile(const std::string& path, int& error) {
    const int fd = openFile(path, CreateNew, PrivateMode);
    if (fd < 0) {
        error = errno;
        return false;
    }
#ifndef _WIN32
    ::fchmod(fd, PrivateMode);
#endif
    closeFile(fd);
    return true;
}

void makePrivate([[maybe_unused]] const std::string& path) {
#ifndef _WIN32
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0) {
        ::chmod(path.c_str(), info.st_mode & 0700);
    }
#endif
}

bool createFolders(const std::string& path, int& error) {
    if (path.empty() || pathKind(path) == PathKind::Folder) return true;
    const std::string parent = folderOf(path);
    if (parent != path && parent != "." && !createFolders(parent, error)) return false;
#ifdef _WIN32
    if (_wmkdir(wide(path).c_str()) != 0 && errno != EEXIST) {
#else
    if (::mkdir(path.c_str(), 0700) == 0) {
        ::chmod(path.c_str(), 0700);
    } else if (errno != EEXIST) {
#endif
        error = errno;
        return false;
    }
    return true;
}

bool renameFile(const std::string& from, const std::string& to, int& error) {
#ifdef _WIN32
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    const DWORD code = GetLastError();
    error = code == ERROR_ACCESS_DENIED ? EACCES : code == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
#else
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
#endif
}

std::string userDataFolder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &folder))) {
        result = utf8Of(folder);
        for (char& c : result) {
            if (c == '\\') c = '/';
        }
    }
    CoTaskMemFree(folder);
    return result;
#else
    // As Qt's GenericDataLocation gives it, so that every build of the
    // program finds the same library.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return xdg;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.empty() || home == "/") return "/.local/share";
    return home + "/.local/share";
#endif
}

std::string localStamp() {
    std::tm local{};
    printing::localTime(std::time(nullptr), local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace cases::detail
