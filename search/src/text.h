#pragma once
// Joining short texts. (g++ 12 warns falsely about `"literal" + std::string`.)

#include <initializer_list>
#include <string>
#include <string_view>

namespace search {

inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts) text += p;
    return text;
}

}  // namespace search
