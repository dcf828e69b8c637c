/*
 * Renders strings through eng::Label and checks the texture, content size and line count that come
 * back. The cases follow a label from creation through changes of text, wrapping, font name and
 * outline, and end with extreme sizes, where a smaller picture and a console line are expected
 * instead of a failure. The outline case also reads raw pixels through countNearer, because an
 * outline shares one texture with its glyphs and can be told apart only by colour.
 */
#include "engine/Console.h"
#include "engine/FontCache.h"
#include "engine/Label.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

using eng::Label;

namespace {

// Colours of the texture's opaque pixels, counted by whether they are closer
// to `a` or to `b`.
std::pair<int, int> countNearer(const eng::TexturePtr& t, eng::Color4B a, eng::Color4B b) {
    // Pixels are read straight from the texture's surface as four bytes each: red, green, blue,
    // then alpha.
    SDL_Surface* s = t->getSurface();
    int na = 0, nb = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            // Soft glyph edges and the empty background have lower alpha and would blur the count.
            if (p[3] < 250) continue;
            auto d = [&](eng::Color4B c) {
                // Sum of the channel differences. With red as a and white as b, a pixel of 255,
                // 128, 128 is 256 from red and 254 from white, so it counts as white; a tie also
                // goes to b.
                return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b);
            };
            (d(a) < d(b) ? na : nb)++;
        }
    }
    return {na, nb};
}

} // namespace

TEST(Label, TextureIsRemadeOnlyWhenTheTextChanges) {
    auto label = Label::createWithTTF("生命 100", "宋体", 24);
    const auto first = label->getTexture();
    ASSERT_NE(first, nullptr);
    label->setString("生命 100");
    EXPECT_EQ(label->getTexture(), first);
    label->setString("生命 99");
    EXPECT_NE(label->getTexture(), first);
    // Empty text leaves no texture at all, and the size falls back to zero instead of keeping that
    // of the last text.
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), eng::Size());
}

TEST(Label, LongChineseTextWrapsAtTheMaxLineWidth) {
    const std::string text = "僵尸从城外涌来，守住城墙直到天亮，援军就会赶到这里。";
    auto one = Label::createWithTTF(text, "Arial", 24);
    auto wrapped = Label::createWithTTF(text, "Arial", 24);
    wrapped->setMaxLineWidth(200);
    EXPECT_EQ(one->getStringNumLines(), 1);
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    EXPECT_LE(wrapped->getContentSize().width, 200.0f);
    // At least three lines should exceed 2.5 single heights; the slack allows for line spacing
    // that differs from the height of a lone line.
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * one->getContentSize().height);

    // A box wraps at its width and has its own size.
    auto boxed = Label::createWithTTF(text, "", 24, {300, 400}, eng::TextHAlignment::CENTER);
    EXPECT_GE(boxed->getStringNumLines(), 2);
    // The size is the box as given, not the extent of the text drawn inside it.
    EXPECT_EQ(boxed->getContentSize(), eng::Size(300, 400));
}

TEST(Label, AnyFontNameFallsBackToTheCjkFont) {
    for (const char* name : {"宋体", "Arial", "fonts/nothere.ttf", "", "../etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(eng::FontCache::resolvePath(name), VORNHOLD_CJK_FONT);
        auto label = Label::createWithTTF("确定", name, 20);
        ASSERT_NE(label->getTexture(), nullptr);
        // Two full-width characters at size 20 come to about 40 by 20, so these limits leave room
        // for the font's own metrics.
        EXPECT_GT(label->getContentSize().width, 30.0f);
        EXPECT_GT(label->getContentSize().height, 15.0f);
    }
}

TEST(Label, OutlineIsDrawnBehindTheGlyphsInTheSameTexture) {
    const eng::Color4B white{255, 255, 255, 255}, red{255, 0, 0, 255};
    auto label = Label::createWithTTF("守城", "", 30);
    const eng::Size plain = label->getContentSize();
    EXPECT_EQ(countNearer(label->getTexture(), red, white).first, 0);

    label->enableOutline(red, 2);
    auto [outline, glyphs] = countNearer(label->getTexture(), red, white);
    EXPECT_GT(outline, 50);
    EXPECT_GT(glyphs, 50);
    // An outline of 2 adds 2 on the left and 2 on the right, hence 4.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 4);

    label->disableOutline();
    EXPECT_EQ(countNearer(label->getTexture(), red, white).first, 0);
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST(Label, AbsurdSizesAreDrawnWithinOnePictureWithALine) {
    // A font size of 3e38, an outline of a million points or a text as long
    // as a page each made SDL ask for more memory than there is.
    struct Case {
        const char* what;
        // 3e38 still fits a float, whose largest value is about 3.4e38, so it arrives as a finite
        // number.
        float fontSize;
        int outline;
        std::string text;
        const char* says;
    } cases[] = {
        {"huge font", 3e38f, 0, "生命 100", "label: font size"},
        {"huge outline", 24, 1000000, "生命 100", "label: outline 1000000 is too wide"},
        {"endless line", 24, 0, std::string(20000, 'W'), "label: text too large to draw whole"},
        {"endless lines", 24, 0, std::string(6000, '\n') + "W", "label: text too large to draw whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing starts before the label is made, since a report may come from creation as well
        // as from enableOutline.
        eng::ConsoleCapture log;
        auto label = Label::createWithTTF(c.text, "宋体", c.fontSize);
        if (c.outline) label->enableOutline({0, 0, 0, 255}, c.outline);
        EXPECT_TRUE(log.contains(c.says));
        ASSERT_NE(label->getTexture(), nullptr);
        SDL_Surface* s = label->getTexture()->getSurface();
        EXPECT_LE(s->w, 4096);
        EXPECT_LE(s->h, 4096);
    }
    // A size that is not a number draws at the smallest size, silently.
    auto odd = Label::createWithTTF("1", "宋体", std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(odd->getTexture(), nullptr);
}
