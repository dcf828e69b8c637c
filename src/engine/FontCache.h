#pragma once
// TrueType fonts opened once per (file, pixel size, outline). Any font name
// the game gives ("宋体", "Arial", "fonts/x.ttf", "") resolves to a .ttf/.ttc
// under the asset root when such a file exists, else to the CJK font.
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    // The font file a name stands for (a full path).
    static std::string resolvePath(const std::string& fontName);
    // The open font, or null (with one console line per file) when it cannot open.
    // An outline > 0 gives a separate font object drawn as that outline.
    TTF_Font* getFont(const std::string& fontName, int pixelSize, int outline = 0);
    // Closes every font.
    void clear();

private:
    FontCache() = default;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

} // namespace eng
