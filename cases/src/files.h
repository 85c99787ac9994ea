#pragma once
// The file system as the library needs it, on Linux and on Windows: paths
// are UTF-8 strings, used byte for byte on Linux. What the library writes
// besides the database (its folder, export files) is private to the user:
// folders 0700, files 0600, whatever the umask (Windows keeps a user's data
// folder private by itself).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cases/case_types.h"

namespace cases::detail {

enum class PathKind { Missing, File, Folder, Other /* a device, a pipe, a socket */, Unknown };

// What the path names, following symbolic links; Unknown (with `error`)
// when the system cannot tell.
PathKind pathKind(const std::string& path, int* error = nullptr);

// The folder a path lies in ("." for a bare file name).
std::string folderOf(const std::string& path);

// Whether the process may write the file or folder.
bool writable(const std::string& path);

// Up to `count` bytes from the start of a file; nullopt (with `error`) when
// it cannot be read.
std::optional<std::string> fileStart(const std::string& path, std::size_t count, int& error);

// The whole file, when it holds at most `cap` bytes. Devices and pipes are
// read up to the cap and no further. Fails with CannotRead or FileTooLarge.
Result<std::string> readFile(const std::string& path, std::size_t cap);

// Writes `bytes` to a new file beside `path` and then puts it in the place
// of `path`, so that an existing file is replaced whole or not at all. Only a
// regular file (or nothing) is replaced: a folder, a device or a pipe at
// `path` is refused (NotAFile). The file is the user's alone (0600).
Status writeFileReplacing(const std::string& path, std::string_view bytes);

// Makes a new, empty file the user's alone; false (with `error`) when it
// cannot, or when something is at the path already (EEXIST).
bool createPrivateFile(const std::string& path, int& error);
// Takes the group's and others' permissions off a file of the user.
void makePrivate(const std::string& path);
// Makes the folder and any missing folder above it, each the user's alone.
bool createFolders(const std::string& path, int& error);

// Renames a file; false (with `error`) when it cannot.
bool renameFile(const std::string& from, const std::string& to, int& error);
bool exists(const std::string& path);
// The size of a file in bytes; 0 when it cannot be told.
std::uint64_t fileSize(const std::string& path);
// Removes a file if it is there.
void removeFile(const std::string& path);

// The folder of the user's data: $XDG_DATA_HOME, else ~/.local/share; on
// Windows the local application data folder.
std::string userDataFolder();

// The local time now as "yyyyMMdd-HHmmss".
std::string localStamp();

}  // namespace cases::detail
