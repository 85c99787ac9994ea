#pragma once
// The small HTML page that goes on the clipboard next to the picture: chat
// programs that paste HTML pick the image up from its <img> element.

#include <array>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kClipboardPagePlaceholder = "[&GifFileName]";

// One entry per line; every line, the last included, ends with CR LF.
inline constexpr std::array<std::string_view, 11> kClipboardPageLines = {
    "<!DOCTYPE html>", "<html>", "<head>",  "<title>Copy Gif Image</title>",
    "</head>",         "",       "<body>",  "<img src=\"[&GifFileName]\"  alt=\"\" id=\"img\" />",
    "</body>",         "",       "</html>",
};

// The page with the image address in place of the placeholder. The address is
// inserted unchanged; escaping it for HTML is the caller's business.
std::string clipboardPage(std::string_view imageAddress);

}  // namespace vantrel
