#pragma once
// The file-type filter the dialog function takes: "description|pattern",
// repeated, e.g. "图像文件(*.bmp)|*.bmp|所有文件(*.*)|*.*". A pattern may list
// several wildcards separated by ';'.

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct FileFilter {
    std::string description;
    std::string pattern;
};

// Pairs of the filter text in order. A trailing description without a pattern
// is dropped; an empty text gives no filters.
std::vector<FileFilter> parseFileFilter(std::string_view text);

// The entry as Qt's file dialog expects it: "description (pattern …)". A
// description that already ends with its patterns in parentheses is kept as is.
std::string qtNameFilter(const FileFilter& filter);

// The suffix a save dialog appends for a pattern: the first wildcard with its
// leading '*' dropped ("*.bmp" → ".bmp"). Empty when the pattern does not start
// with '*' or what remains is itself a wildcard (as in "*.*").
std::string suffixOfPattern(std::string_view pattern);

// The path with the pattern's suffix appended, unless the suffix is empty or
// the path already ends with it.
std::string withPatternSuffix(std::string_view path, std::string_view pattern);

// The path a save dialog returns when the filter at `chosen` is selected:
// kept as it is when it already ends with the suffix of any of the filters
// (so "chart.bmp" stays a BMP while the PNG type is selected), else with the
// chosen filter's suffix appended as withPatternSuffix does. An index out of
// range keeps the path.
std::string withSuffixFor(std::string_view path, const std::vector<FileFilter>& filters, std::size_t chosen);

}  // namespace vantrel
