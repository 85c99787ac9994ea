// Build step: writes the note keys that the chart's marks need, one
// "file<TAB>key" line each, to the file named on the command line. The note
// compiler (cmake/EmbedNotes.cmake) requires each of them in its note file,
// so a mark text the engine starts to show without a note stops the build.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "mark_keys.h"

int main(int argc, char** argv) {
    using namespace interpret::marks;
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "mark_key_list") << " <output file>\n";
        return 2;
    }

    std::vector<std::string> lines;
    for (interpret::MarkKind kind : AllMarkKinds) {
        for (const std::string& text : engineTextsOf(kind)) {
            const std::vector<NoteRef> refs = noteRefsOf(kind, text);
            if (refs.empty()) {
                std::cerr << "mark_key_list: the engine shows the text \"" << text
                          << "\", which no note key is derived from\n";
                return 1;
            }
            for (const NoteRef& ref : refs) {
                std::string line = std::string(noteFileOf(ref.table)) + "\t" + ref.key;
                if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
            }
        }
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
