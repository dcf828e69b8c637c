/*
 * Checks how bitmap fonts are parsed, loaded and laid out as labels. Parser tests feed font text
 * straight to BMFont::parse and compare glyphs, kerning and console lines, while label tests go
 * through LabelBMFont::create, which finds the font by name under the asset root. Faulty input is
 * expected to yield a console line and a null font or undrawn glyphs, not a crash. Loaded fonts
 * stay in a cache shared by the whole process, so tests that change the asset root or expect a
 * fresh parse call clearCache.
 */
#include "engine/BMFont.h"
#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using eng::BMFont;

namespace {

// Three glyphs are enough for the cases below: a space with no picture, the letter A (65) and a
// Chinese character (20013, which is U+4E2D) with a negative xoffset. The face name holds a space
// to show that quoted values stay in one piece.
const char* kTinyFont = R"(info face="tiny font" size=10 bold=0 unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=12 base=9 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="tiny_missing.png"
chars count=3
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15
char id=65 x=1 y=2 width=5 height=7 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15
char id=20013 x=10 y=0 width=9 height=10 xoffset=-1 yoffset=1 xadvance=10 page=0 chnl=15
kernings count=1
kerning first=65 second=20013 amount=-2
)";

// The generated fonts under the build's asset root.
class LabelBMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved first, because resolving the default root replaces the current one.
        oldRoot_ = eng::FileUtils::assetRoot();
        eng::FileUtils::resolveDefaultAssetRoot(nullptr);
    }
    void TearDown() override { eng::FileUtils::setAssetRoot(oldRoot_); }
    std::string oldRoot_;
};

} // namespace

TEST(BMFont, ParsesCharsKerningAndReportsAMissingPage) {
    eng::ConsoleCapture cap;
    // The second argument is put in front of the page's file name and the third only names the
    // font in messages. A page that cannot be loaded leaves a null page but does not fail the
    // parse, so the numbers can be tested without an image.
    auto font = BMFont::parse(kTinyFont, "fixtures/", "tiny.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(cap.contains("bitmap font tiny.fnt: page 0 missing (fixtures/tiny_missing.png)"));
    EXPECT_EQ(font->getPage(0), nullptr);
    EXPECT_EQ(font->getFace(), "tiny font");
    EXPECT_EQ(font->getSize(), 10);
    EXPECT_EQ(font->getLineHeight(), 12);
    EXPECT_EQ(font->getBase(), 9);
    EXPECT_EQ(font->getScaleW(), 64);
    EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{"fixtures/tiny_missing.png"});

    struct Case {
        uint32_t id;
        int x, y, w, h, xoff, yoff, adv;
    };
    for (const Case& c : {Case{32, 0, 0, 0, 0, 0, 0, 3}, Case{65, 1, 2, 5, 7, 0, 2, 6},
                          Case{20013, 10, 0, 9, 10, -1, 1, 10}}) {
        SCOPED_TRACE(c.id);
        const eng::BMGlyph* g = font->getGlyph(c.id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ((std::vector<int>{g->x, g->y, g->width, g->height, g->xoffset, g->yoffset, g->xadvance}),
                  (std::vector<int>{c.x, c.y, c.w, c.h, c.xoff, c.yoff, c.adv}));
    }
    // An id the font does not list gives null, so callers have to check before using a glyph.
    EXPECT_EQ(font->getGlyph(66), nullptr);
    // Kerning belongs to an ordered pair: only 65 followed by 20013 is listed, so the reverse
    // order gives 0.
    EXPECT_EQ(font->getKerning(65, 20013), -2);
    EXPECT_EQ(font->getKerning(20013, 65), 0);
}

TEST(BMFont, BrokenOrMissingFilesAreReportedNotFatal) {
    eng::ConsoleCapture cap;
    EXPECT_EQ(BMFont::parse("this is not a font\n", "", "junk.fnt"), nullptr);
    EXPECT_TRUE(cap.contains("bitmap font is broken (no common line): junk.fnt"));
    EXPECT_EQ(BMFont::load("uix/font/nothere.fnt"), nullptr);
    EXPECT_TRUE(cap.contains("bitmap font not found: uix/font/nothere.fnt"));
    // The label is still created when its font is missing; it just keeps the default size, so
    // callers get a usable object.
    auto label = eng::LabelBMFont::create("abc", "uix/font/nothere.fnt");
    EXPECT_EQ(label->getContentSize(), eng::Size());
}

TEST(BMFont, DecodesUtf8WithBadBytesReplaced) {
    EXPECT_EQ(BMFont::decodeUtf8("A中😀"), (std::vector<uint32_t>{65, 0x4E2D, 0x1F600}));
    // E4 B8 are the first two bytes of a three-byte character whose last byte is absent. Each bad
    // byte becomes its own U+FFFD, hence two of them after the 97.
    EXPECT_EQ(BMFont::decodeUtf8("a\xE4\xB8"), (std::vector<uint32_t>{97, 0xFFFD, 0xFFFD}));
}

TEST(LabelBMFont, GlyphsAtTheEndOfTheNumbersDoNotOverflow) {
    // A glyph's far edge was worked out in int: x = 2147483647 overflowed
    // (its page did not load, so nothing checked the rectangle).
    const auto dir = std::filesystem::temp_directory_path() / ("vornhold-far-glyph-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "far_glyph.fnt") << "common lineHeight=12 base=9 scaleW=64 scaleH=32 pages=1\n"
                                            "page id=0 file=\"far_glyph_missing.png\"\n"
                                            "char id=65 x=2147483647 y=2147483647 width=15 height=15 "
                                            "xoffset=0 yoffset=0 xadvance=8 page=0\n";
    const std::string oldRoot = eng::FileUtils::assetRoot();
    eng::FileUtils::setAssetRoot(dir.string());
    {
        eng::ConsoleCapture log;
        auto label = eng::LabelBMFont::create("AA", "far_glyph.fnt");
        ASSERT_NE(label->getFont(), nullptr);
        // Two glyphs with an advance of 8 make 16; the huge x and y have no part in the layout.
        EXPECT_FLOAT_EQ(label->getContentSize().width, 16.0f);
        EXPECT_TRUE(log.contains("page 0 missing"));
    }
    // The cache would otherwise keep a font read from a folder that is about to be deleted.
    BMFont::clearCache();
    eng::FileUtils::setAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

TEST_F(LabelBMFontTest, WidthGrowsWithTextAndMissingGlyphsAreSkipped) {
    for (const char* fnt : {"uix/font/im_18.fnt", "uix/font/fzdh_20.fnt", "uix/fonts/fzy_24.fnt"}) {
        SCOPED_TRACE(fnt);
        auto label = eng::LabelBMFont::create("12", fnt);
        ASSERT_NE(label->getFont(), nullptr);
        // The page has to be there as well, since a font can parse without its image.
        ASSERT_NE(label->getFont()->getPage(0), nullptr);
        const float two = label->getContentSize().width;
        EXPECT_GT(two, 0.0f);
        EXPECT_FLOAT_EQ(label->getContentSize().height, float(label->getFont()->getLineHeight()));
        // setString lays the text out again at once, so the new size can be read on the next line.
        label->setString("123");
        EXPECT_GT(label->getContentSize().width, two);

        // U+1F600 is in no font: it takes no room and draws nothing.
        label->setString("1😀2");
        EXPECT_FLOAT_EQ(label->getContentSize().width, two);
        EXPECT_EQ(label->getGlyphCount(), 2u);
    }
}

TEST_F(LabelBMFontTest, ChineseTextWrapsAtTheMaxLineWidth) {
    auto label = eng::LabelBMFont::create("一一一一一一一一一一", "uix/font/im_18.fnt");
    ASSERT_NE(label->getFont(), nullptr);
    ASSERT_NE(label->getFont()->getGlyph(0x4E00), nullptr);
    const float line = float(label->getFont()->getLineHeight());
    EXPECT_FLOAT_EQ(label->getContentSize().height, line);
    const float full = label->getContentSize().width;
    // Ten equal glyphs in half the width plus 1: if each advanced by 18, the full width would be
    // 180 and the limit 91, so five glyphs (90) fit and the sixth starts a second line. The extra
    // 1 keeps an exact fit from depending on rounding.
    label->setMaxLineWidth(full / 2 + 1);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * line);
    EXPECT_LE(label->getContentSize().width, full / 2 + 1);
}

TEST_F(LabelBMFontTest, LinesBreakAtTheLastSpaceOrRightWhereTheyOverflow) {
    auto width = [](const char* text) {
        return eng::LabelBMFont::create(text, "uix/font/im_18.fnt")->getContentSize().width;
    };
    // The space must have a width of its own, or the limits below would not tell the two ways of
    // breaking apart.
    ASSERT_GT(width("1 1"), width("11"));
    auto label = eng::LabelBMFont::create("11 1111", "uix/font/im_18.fnt");
    const float line = float(label->getFont()->getLineHeight());
    // Room for "11 11" and half a unit to spare, so the line overflows at the third 1 of the
    // second word. Both modes then give two lines, and only the width of the wider one shows where
    // the break fell.
    label->setMaxLineWidth(width("11 11") + 0.5f);
    // "11" and "1111": the word moves down whole.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * line);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width("1111"));
    // "11 11" and "11": the word is cut where the line is full.
    label->setLineBreakWithoutSpace(true);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * line);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width("11 11"));
    // Switching back must lay the text out anew, not keep the earlier break.
    label->setLineBreakWithoutSpace(false);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width("1111"));
}

// Glyphs a broken font cannot draw from its page: a console line for each kind
// of fault, nothing drawn for them, and the rest of the text in its place.
TEST_F(LabelBMFontTest, GlyphsOffTheirPageAreReportedAndDrawNothing) {
    auto shipped = BMFont::load("uix/font/im_18.fnt");
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->getPage(0), nullptr);
    const int w = shipped->getPage(0)->getPixelsWide();
    const int h = shipped->getPage(0)->getPixelsHigh();
    const std::string pageFile = shipped->getPageFiles()[0];
    // Splits the path after its last slash, "a/b.png" into "a/" and "b.png". Without a slash rfind
    // gives npos, and adding 1 wraps to 0, so the folder is empty and the name is the whole
    // string.
    const std::string folder = pageFile.substr(0, pageFile.rfind('/') + 1);
    const std::string pageName = pageFile.substr(folder.size());

    auto glyph = [](int id, long long x, long long y, int width, int height, int page) {
        return "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
               " width=" + std::to_string(width) + " height=" + std::to_string(height) +
               " xoffset=0 yoffset=0 xadvance=10 page=" + std::to_string(page) + "\n";
    };
    // The real page is reused so that its true size decides what fits. B ends at w - 2 + 5 = w +
    // 3, D at 4294966000, beyond the int limit of 2147483647, and E starts at -3: these are the
    // three outside. F ends at h - 8 + 8 = h, which still fits.
    const std::string text = "common lineHeight=20 base=16 scaleW=" + std::to_string(w) + " scaleH=" +
                             std::to_string(h) + " pages=1\npage id=0 file=\"" + pageName + "\"\n" +
                             glyph('A', 0, 0, 8, 8, 0) +                  // fits
                             glyph('B', w - 2, 0, 5, 8, 0) +              // past the right edge
                             glyph('C', 0, 0, 8, 8, 1) +                  // a page the font lacks
                             glyph('D', 2147483000, 0, 2147483000, 8, 0) + // far out, sums past int
                             glyph('E', 0, -3, 8, 8, 0) +                 // above the top
                             glyph('F', 0, h - 8, 8, 8, 0);               // touches the bottom edge: fits
    eng::ConsoleCapture cap;
    auto font = BMFont::parse(text, folder, "broken.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(cap.contains(
        "bitmap font broken.fnt: 1 glyph(s) name a page it lacks (first: id 67 on page 1); they draw nothing"));
    EXPECT_TRUE(cap.contains(
        "bitmap font broken.fnt: 3 glyph(s) lie outside their page (first: id 66 on page 0); they draw nothing"));
    // One line per kind of fault, not per glyph: three glyphs lie outside, but only the first is
    // named.
    EXPECT_EQ(cap.lines().size(), 2u);
    for (char c : std::string("ABCDEF")) {
        SCOPED_TRACE(c);
        const eng::BMGlyph* g = font->getGlyph(uint32_t(c));
        ASSERT_NE(g, nullptr);
        const bool drawn = c == 'A' || c == 'F';
        // A faulty glyph stays in the font with an empty picture size and its advance of 10, so
        // the text after it does not shift.
        EXPECT_EQ(g->width > 0 && g->height > 0, drawn);
        EXPECT_EQ(g->xadvance, 10);
    }

    // The fonts the game ships have no such glyph.
    cap.clear();
    // Without this, im_18.fnt loaded at the top could come from the cache, and an empty console
    // would prove nothing about its glyphs.
    BMFont::clearCache();
    for (const char* fnt : {"uix/font/im_18.fnt", "uix/font/fzdh_20.fnt", "uix/fonts/fzy_24.fnt"})
        ASSERT_NE(BMFont::load(fnt), nullptr) << fnt;
    EXPECT_TRUE(cap.lines().empty()) << cap.lines()[0];
}
