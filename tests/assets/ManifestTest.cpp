// Checks the generated asset root: every file the manifest lists exists and
// decodes as its kind, and the files the game loads first are all there.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Resolved once for the test run, as the program resolves it.
fs::path assetRoot() { return fs::path(eng::FileUtils::assetRoot()); }

// Empty lines are dropped, so callers may read the first character of any entry. A manifest that
// cannot be opened gives an empty list, which the sorting test asserts against.
std::vector<std::string> readManifest() {
    std::vector<std::string> lines;
    std::ifstream f(assetRoot() / "manifest.txt");
    for (std::string l; std::getline(f, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

// Binary mode keeps the bytes as stored, which the WAV check needs because it works with offsets.
// A file that cannot be opened reads as empty.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The dot is part of the result, as in the keys of the check table: "uix/font/im_18.fnt" gives
// ".fnt".
std::string extensionOf(const std::string& rel) {
    auto dot = rel.rfind('.');
    return dot == std::string::npos ? std::string() : rel.substr(dot);
}

// Returns an empty string when the picture decodes, else why not.
std::string checkImage(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.c_str());
    if (!s) return std::string("does not decode: ") + IMG_GetError();
    // The size has to be read before the surface is freed.
    bool ok = s->w > 0 && s->h > 0;
    SDL_FreeSurface(s);
    return ok ? "" : "has zero size";
}

// Parses the AngelCode text format far enough to check its page and glyph rectangles.
std::string checkFont(const fs::path& p) {
    std::ifstream f(p);
    std::string line, page;
    // declared starts at -1 so that a font without a "chars" line cannot agree with a count of 0
    // glyphs.
    int scaleW = 0, scaleH = 0, declared = -1, chars = 0;
    // Looks up one key=value pair. The space before and the "=" after the key make it match whole
    // keys only, so "x" does not find "xoffset". Quoted values run to the closing quote and may
    // contain spaces; a missing key gives an empty string, which atoi turns into 0.
    auto field = [](const std::string& l, const std::string& key) -> std::string {
        auto pos = l.find(" " + key + "=");
        if (pos == std::string::npos) return {};
        pos += key.size() + 2;
        if (l[pos] == '"') return l.substr(pos + 1, l.find('"', pos + 1) - pos - 1);
        return l.substr(pos, l.find(' ', pos) - pos);
    };
    bool sawInfo = false, sawCommon = false;
    while (std::getline(f, line)) {
        // rfind with position 0 can only match at the start of the line, so it serves as a prefix
        // test.
        if (line.rfind("info ", 0) == 0) sawInfo = true;
        // The page size is 0 until this line is read, so it has to come before the glyphs or they
        // count as outside the page.
        if (line.rfind("common ", 0) == 0) {
            sawCommon = true;
            scaleW = std::atoi(field(line, "scaleW").c_str());
            scaleH = std::atoi(field(line, "scaleH").c_str());
        }
        if (line.rfind("page ", 0) == 0) page = field(line, "file");
        if (line.rfind("chars ", 0) == 0) declared = std::atoi(field(line, "count").c_str());
        // The space after "char" keeps the "chars" line from being counted as a glyph.
        if (line.rfind("char ", 0) == 0) {
            ++chars;
            int x = std::atoi(field(line, "x").c_str()), y = std::atoi(field(line, "y").c_str());
            int w = std::atoi(field(line, "width").c_str()), h = std::atoi(field(line, "height").c_str());
            // A glyph may touch the edge: on a page 256 wide, x 240 with width 16 passes and width
            // 17 does not.
            if (x < 0 || y < 0 || x + w > scaleW || y + h > scaleH) return "glyph outside the page: " + line;
        }
    }
    if (!sawInfo || !sawCommon) return "missing info or common line";
    if (page.empty()) return "no page file";
    if (declared != chars) return "chars count " + std::to_string(declared) + " but " + std::to_string(chars) + " char lines";
    if (chars == 0) return "no glyphs";
    // The page name is relative to the folder of the font file, not to the asset root.
    fs::path pagePath = p.parent_path() / page;
    if (!fs::exists(pagePath)) return "page " + pagePath.string() + " missing";
    return checkImage(pagePath);
}

// Only the syntax is checked. The parser's exception becomes the returned text, so this check
// reports like the others.
std::string checkJson(const fs::path& p) {
    try {
        const auto parsed = nlohmann::json::parse(readFile(p));
        (void)parsed;
    } catch (const std::exception& e) {
        return std::string("does not parse: ") + e.what();
    }
    return {};
}

std::string checkWav(const fs::path& p) {
    std::string b = readFile(p);
    // 44 bytes is the length of a plain PCM WAV header: 12 for RIFF, 24 for the format chunk and 8
    // for the data chunk's header.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "no RIFF/WAVE header";
    // Walk the chunks to the data chunk.
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        // The length is little-endian. Going through uint8_t prevents sign extension, and the top
        // byte is made unsigned before it is shifted into bit 31.
        uint32_t len = uint8_t(b[pos + 4]) | uint8_t(b[pos + 5]) << 8 | uint8_t(b[pos + 6]) << 16 | uint32_t(uint8_t(b[pos + 7])) << 24;
        // Data ending exactly at the end of the file is accepted.
        if (b.compare(pos, 4, "data") == 0) return len > 0 && pos + 8 + len <= b.size() ? "" : "empty or truncated data chunk";
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return "no data chunk";
}

class ManifestTest : public ::testing::Test {
protected:
    // Loads the picture decoders once, before the first test of the suite.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

TEST_F(ManifestTest, ManifestIsSortedAndUnique) {
    ASSERT_FALSE(assetRoot().empty()) << "VORNHOLD_ASSETS is not set";
    auto lines = readManifest();
    ASSERT_FALSE(lines.empty()) << "no manifest at " << (assetRoot() / "manifest.txt");
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    // Comparing neighbours finds all duplicates only because the list is sorted.
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    for (auto& l : lines) {
        EXPECT_NE(l[0], '/') << l << " is not relative";
        EXPECT_EQ(l.find('\\'), std::string::npos) << l;
        EXPECT_EQ(l.find(".."), std::string::npos) << l;
    }
}

TEST_F(ManifestTest, EveryListedFileIsValidForItsKind) {
    // The checks share one signature and one convention: an empty result means the file passed,
    // other text says what is wrong.
    const std::map<std::string, std::string (*)(const fs::path&)> checks = {
        {".png", checkImage}, {".jpg", checkImage}, {".fnt", checkFont}, {".json", checkJson}, {".wav", checkWav},
    };
    for (const auto& rel : readManifest()) {
        fs::path p = assetRoot() / rel;
        // Adds the file name to any failure reported in this pass of the loop.
        SCOPED_TRACE(rel);
        ASSERT_TRUE(fs::is_regular_file(p)) << "listed but missing";
        EXPECT_GT(fs::file_size(p), 0u);
        auto it = checks.find(extensionOf(rel));
        // Kinds without a check of their own only have to exist and not be empty.
        if (it == checks.end()) continue;
        EXPECT_EQ(it->second(p), "");
    }
}

TEST_F(ManifestTest, FilesTheGameLoadsFirstAreListed) {
    auto lines = readManifest();
    std::set<std::string> have(lines.begin(), lines.end());
    const char* required[] = {
        "uix/bg1.jpg",          "uix/bg2.jpg",         "uix/3D/yingzi.png",    "uix/3D/dizuo.png",
        "uix/crater.png",       "uix/blood.png",       "uix/bullet.png",       "uix/rocket.png",
        "uix/font/im_18.fnt",   "uix/font/fzdh_20.fnt", "uix/fonts/fzy_24.fnt",
    };
    for (const char* r : required) EXPECT_TRUE(have.count(r)) << r << " missing from the manifest";
}

// The fonts must carry every glyph the game's texts need; a few spot checks
// across ASCII, digits and Chinese.
TEST_F(ManifestTest, FontsCoverDigitsAsciiAndChinese) {
    const uint32_t wanted[] = {'0', '9', 'A', 'z', '%', 0x7B2C /* 第 */, 0x5929 /* 天 */};
    for (const char* rel : {"uix/font/im_18.fnt", "uix/font/fzdh_20.fnt", "uix/fonts/fzy_24.fnt"}) {
        std::string text = readFile(assetRoot() / rel);
        // The font lists code points in decimal. The space after the number matters: '0' is 48,
        // and without it "char id=480" would match too.
        for (uint32_t cp : wanted)
            EXPECT_NE(text.find("char id=" + std::to_string(cp) + " "), std::string::npos) << rel << " lacks U+" << std::hex << cp;
    }
}

}  // namespace
