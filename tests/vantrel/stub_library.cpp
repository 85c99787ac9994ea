// A stand-in for vantrel that lacks the clipboard function, for the tests of
// a library that is found but incomplete.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) const char* 通用对话框(std::uintptr_t, const char*, std::int32_t,
                                                                         const char*) {
    return "";
}
