#include "file_filter.h"

namespace vantrel {
namespace {

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view firstWildcard(std::string_view pattern) { return pattern.substr(0, pattern.find(';')); }

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::vector<FileFilter> parseFileFilter(std::string_view text) {
    std::vector<FileFilter> filters;
    if (text.empty()) return filters;
    const std::vector<std::string_view> parts = splitAt(text, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back({std::string(parts[i]), std::string(parts[i + 1])});
    }
    return filters;
}

std::string qtNameFilter(const FileFilter& filter) {
    // Qt separates wildcards by blanks.
    std::string inParentheses = "(";
    for (std::string_view wildcard : splitAt(filter.pattern, ';')) {
        if (wildcard.empty()) continue;
        if (inParentheses.size() > 1) inParentheses += ' ';
        inParentheses += wildcard;
    }
    if (inParentheses.size() == 1) inParentheses += '*';
    inParentheses += ')';
    if (endsWith(filter.description, inParentheses)) return filter.description;
    if (filter.description.empty()) return inParentheses;
    return filter.description + " " + inParentheses;
}

std::string suffixOfPattern(std::string_view pattern) {
    const std::string_view wildcard = firstWildcard(pattern);
    if (wildcard.empty() || wildcard.front() != '*') return {};
    const std::string_view suffix = wildcard.substr(1);
    if (suffix.find_first_of("*?[") != std::string_view::npos) return {};
    return std::string(suffix);
}

std::string withPatternSuffix(std::string_view path, std::string_view pattern) {
    const std::string suffix = suffixOfPattern(pattern);
    std::string result(path);
    if (!suffix.empty() && !endsWith(path, suffix)) result += suffix;
    return result;
}

std::string withSuffixFor(std::string_view path, const std::vector<FileFilter>& filters, std::size_t chosen) {
    if (chosen >= filters.size()) return std::string(path);
    for (const FileFilter& filter : filters) {
        const std::string suffix = suffixOfPattern(filter.pattern);
        if (!suffix.empty() && path.size() > suffix.size() && endsWith(path, suffix)) return std::string(path);
    }
    return withPatternSuffix(path, filters[chosen].pattern);
}

}  // namespace vantrel
