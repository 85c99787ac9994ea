#include "interpret/gbk_length.h"

#include <cstddef>

#include "ganzhi/utf8.h"

namespace interpret {

int gbkLength(std::string_view utf8) {
    int total = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const bool ascii = static_cast<unsigned char>(utf8[pos]) < 0x80;
        total += ascii ? 1 : 2;
        pos += ganzhi::characterLength(utf8, pos);
    }
    return total;
}

}  // namespace interpret
