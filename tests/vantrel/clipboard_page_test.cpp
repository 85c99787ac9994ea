#include <gtest/gtest.h>

#include "clipboard_page.h"

namespace vantrel {
namespace {

TEST(ClipboardPage, IsTheTemplateWithCrLfLinesAndTheAddressInserted) {
    const std::string expected =
        "<!DOCTYPE html>\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<title>Copy Gif Image</title>\r\n"
        "</head>\r\n"
        "\r\n"
        "<body>\r\n"
        "<img src=\"file:///tmp/tmp2024%E5%B9%B4.jpg\"  alt=\"\" id=\"img\" />\r\n"
        "</body>\r\n"
        "\r\n"
        "</html>\r\n";
    EXPECT_EQ(clipboardPage("file:///tmp/tmp2024%E5%B9%B4.jpg"), expected);
}

TEST(ClipboardPage, ReplacesOnlyThePlaceholderOnce) {
    // An address that itself looks like the placeholder is inserted as it is.
    const std::string page = clipboardPage("[&GifFileName]");
    EXPECT_NE(page.find("<img src=\"[&GifFileName]\"  alt"), std::string::npos);
    const std::string empty = clipboardPage("");
    EXPECT_NE(empty.find("<img src=\"\"  alt=\"\" id=\"img\" />\r\n"), std::string::npos);
    EXPECT_EQ(empty.find("[&GifFileName]"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
