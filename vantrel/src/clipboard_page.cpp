#include "clipboard_page.h"

namespace vantrel {

std::string clipboardPage(std::string_view imageAddress) {
    std::string page;
    for (std::string_view line : kClipboardPageLines) {
        page += line;
        page += "\r\n";
    }
    const std::size_t at = page.find(kClipboardPagePlaceholder);
    if (at != std::string::npos) page.replace(at, kClipboardPagePlaceholder.size(), imageAddress);
    return page;
}

}  // namespace vantrel
