// Shapes the renderer hands to SDL: far off the output, not numbers at all,
// or with texture coordinates beyond the picture, as broken files give them.
// SDL's software renderer sizes its scratch surfaces by a shape's bounds and
// wraps a clip rectangle into integers, so such shapes used to take every
// byte of memory or crash inside SDL.
#include "support/EngineFixture.h"

#include "engine/Renderer.h"

#include <SDL.h>

#include <limits>

using namespace eng;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class RendererTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        r().setCamera(1, Affine3());
        r().setClipRect(nullptr);
        r().clear({0, 0, 0, 255});
    }
    void TearDown() override {
        r().setClipRect(nullptr);
        EngineFixture::TearDown();
    }
    static Renderer& r() { return *director().getRenderer(); }
    static Color4B pixelAt(Vec2 design) {
        const Vec2 p = r().toPixels(design);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {0, 0, 0, 0};
        SDL_RenderReadPixels(r().sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
    static bool isRed(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static TexturePtr redPicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return Texture::fromSurface(s, "renderer-test-red");
    }
};

} // namespace

TEST_F(RendererTest, FarShapesDrawWhatFallsOnTheOutput) {
    const Color4B red{255, 0, 0, 255};
    struct Case {
        const char* what;
        Rect rect;
        bool centreRed;  // design point (320, 568)
        bool belowRed;   // design point (320, 100)
    } cases[] = {
        {"covers everything", Rect(-1e30f, -1e30f, 2e30f, 2e30f), true, true},
        {"a band through the middle", Rect(-1e7f, 500, 2e7f, 136), true, false},
        {"all beyond the top right", Rect(1e30f, 1e30f, 10, 10), false, false},
        {"a corner that is not a number", Rect(kNaN, 0, 640, 1136), false, false},
        {"width that is not a number", Rect(0, 0, kNaN, 1136), false, false},
    };
    auto pic = redPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool textured : {false, true}) {
            r().clear({0, 0, 0, 255});
            if (textured) r().drawTexturedQuad(pic.get(), Affine3(), c.rect, 0, 0, 1, 1, red);
            else r().drawSolidQuad(Affine3(), c.rect, red);
            EXPECT_EQ(isRed(pixelAt({320, 568})), c.centreRed) << (textured ? "textured" : "solid");
            EXPECT_EQ(isRed(pixelAt({320, 100})), c.belowRed) << (textured ? "textured" : "solid");
        }
    }

    // A turned shape goes as triangles, cut the same way.
    r().clear({0, 0, 0, 255});
    r().drawTriangles(nullptr, {{-1e9f, -1e9f, 0}, {1e9f, -1e9f, 0}, {0, 1e9f, 0}}, {},
                      {red, red, red}, {0, 1, 2});
    EXPECT_TRUE(isRed(pixelAt({320, 568})));
    r().clear({0, 0, 0, 255});
    r().drawTriangles(nullptr, {{kNaN, 0, 0}, {640, 0, 0}, {0, 1136, 0}}, {}, {red, red, red}, {0, 1, 2});
    EXPECT_FALSE(isRed(pixelAt({100, 100})));
}

TEST_F(RendererTest, ClipFarOffTheOutputLetsNothingThrough) {
    const Color4B red{255, 0, 0, 255};
    struct Case {
        const char* what;
        Rect clip;
        bool drawn;
    } cases[] = {
        {"far right", Rect(2147483647.0f, 0, 100, 100), false},
        {"far below, huge", Rect(0, -3e38f, 640, 100), false},
        {"not a number", Rect(kNaN, kNaN, kNaN, kNaN), false},
        {"larger than the output", Rect(-1e30f, -1e30f, 2e30f, 2e30f), true},
        {"the middle", Rect(300, 500, 40, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r().setClipRect(nullptr);
        r().clear({0, 0, 0, 255});
        r().setClipRect(&c.clip);
        r().drawSolidQuad(Affine3(), Rect(0, 0, 640, 1136), red);
        EXPECT_EQ(isRed(pixelAt({320, 568})), c.drawn);
    }
    // Turning the clip off draws again.
    r().setClipRect(nullptr);
    r().drawSolidQuad(Affine3(), Rect(0, 0, 640, 1136), red);
    EXPECT_TRUE(isRed(pixelAt({20, 20})));
}

TEST_F(RendererTest, TextureCoordinatesBeyondThePictureArePinnedToIt) {
    const Color4B white{255, 255, 255, 255};
    auto pic = redPicture();
    for (float u : {-1e30f, 1e30f, 3e38f, kNaN}) {
        SCOPED_TRACE(u);
        r().clear({0, 0, 0, 255});
        r().drawTexturedQuad(pic.get(), Affine3(), Rect(0, 0, 640, 1136), u, 0, -u, 1, white);
        if (u == u) {
            EXPECT_TRUE(isRed(pixelAt({320, 568})));
        }
    }
}
