// Build step: writes the note keys that the chart's marks need, one
// "file<TAB>key" line each, to the file named on the command line, from the
// engine's mark table (chart/mark_table.h). The note compiler
// (cmake/EmbedNotes.cmake) takes the mark note files from this list and
// requires each key in its file, so a mark value the engine starts to show
// without a note, or a note file the table names that does not exist, stops
// the build.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "chart/mark_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "mark_key_list") << " <output file>\n";
        return 2;
    }

    std::vector<std::string> lines;
    const auto add = [&](std::string_view file, std::string_view key) {
        std::string line = std::string(file) + "\t" + std::string(key);
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    };
    for (const chart::MarkRow& row : chart::markTable()) {
        if (row.rowNote.file.empty() && row.valueNotes.empty()) {
            std::cerr << "mark_key_list: the mark " << row.caption << " names no note\n";
            return 1;
        }
        if (!row.rowNote.file.empty()) add(row.rowNote.file, row.rowNote.key);
        if (row.byCentreStem) add(chart::CentreStemNote.file, chart::CentreStemNote.key);
        if (row.valueNotes.empty()) continue;
        const std::vector<std::string_view> values = row.values();
        if (values.empty()) {
            std::cerr << "mark_key_list: the mark " << row.caption << " names a note file but no values\n";
            return 1;
        }
        for (std::string_view value : values) add(row.valueNotes, value);
    }

    std::string content;
    for (const std::string& line : lines) content += line + "\n";

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        std::cerr << "mark_key_list: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
