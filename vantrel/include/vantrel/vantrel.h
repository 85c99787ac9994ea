#pragma once
// The two functions of the vantrel library, as the program binds them at run
// time. Texts cross the boundary as zero-terminated UTF-8.
//
// The owner window of the dialog is a native window id (Qt's WId). On Windows
// a 32-bit window handle would do, but X11 and Wayland ids need the full
// pointer width, hence std::uintptr_t.

#include <cstdint>

#if defined(_WIN32)
#define VANTREL_CALL __stdcall
#if defined(VANTREL_BUILDING)
#define VANTREL_API __declspec(dllexport)
#else
#define VANTREL_API __declspec(dllimport)
#endif
#else
#define VANTREL_CALL
#define VANTREL_API __attribute__((visibility("default")))
#endif

namespace vantrel {

// Names under which the program looks the two functions up.
inline constexpr char kCopyImageExportName[] = "复制图像到剪辑板";
inline constexpr char kFileDialogExportName[] = "通用对话框";

// Puts the image file at the path on the clipboard; nonzero on success.
using CopyImageToClipboardFn = std::int32_t(VANTREL_CALL*)(const char* utf8Path);

// Shows the save (save != 0) or open file dialog and returns the chosen path,
// or the empty text when the user cancels. The dialog starts in initialPath
// when that is a folder; when it is a file path in an existing folder, it
// starts in that folder with the file's name filled in.
//
// The text belongs to the library and stays valid until the next call or
// until the library is unloaded. Dialogs are shown on the GUI thread only: a
// call from another thread is refused with the empty text, and leaves the
// text an earlier call returned as it was.
using FileDialogFn = const char*(VANTREL_CALL*)(std::uintptr_t ownerWindow, const char* filter, std::int32_t save,
                                                const char* initialPath);

}  // namespace vantrel

extern "C" {
VANTREL_API std::int32_t VANTREL_CALL 复制图像到剪辑板(const char* utf8Path);
VANTREL_API const char* VANTREL_CALL 通用对话框(std::uintptr_t ownerWindow, const char* filter, std::int32_t save,
                                                const char* initialPath);
}
