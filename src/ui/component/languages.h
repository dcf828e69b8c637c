#pragma once
// Texts per language for the language-aware widgets: row -> per language
// index a text and a bitmap-font file. The game ships one language and no
// rows; whoever adds languages fills the table at start-up. The language in
// use is the stored "language" index (0 until first written).
#include <map>
#include <string>
#include <utility>

class languages {
public:
    struct Entry {
        std::string text;
        std::string font;  // bitmap-font file; empty when the row has none
    };

    static void set(int row, int language, Entry entry);
    // The row's entry in the language; an absent one prints a line and gives
    // an empty entry.
    static Entry get(int row, int language);
    static bool has(int row, int language);
    static void clear();

    // The stored "language" index.
    static int current();
    static void setCurrent(int language);
};
