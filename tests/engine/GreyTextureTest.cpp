/*
 * Checks the grey copies of textures at byte level: colour becomes luma, alpha stays, and the copy
 * is cached under the source key plus "#grey". The first test builds its source from a table of
 * pixels and needs no window. The second loads an image file, draws it once, and makes the copy
 * afterwards. Both share the director's texture cache, so they remove the grey entries they
 * create.
 */
#include "engine/Director.h"
#include "engine/GreyTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

TEST(GreyTexture, LumaReplacesColourAndAlphaIsKept) {
    struct Case {
        uint8_t r, g, b, a, luma;
    };
    // The values fit weights of 0.299, 0.587 and 0.114 with rounding: (200, 100, 50) gives 59.8 +
    // 58.7 + 5.7 = 124.2, so 124. The white pixel with alpha 0 shows that luma does not depend on
    // alpha.
    const std::vector<Case> cases = {
        {255, 0, 0, 255, 76},  {0, 255, 0, 128, 150}, {0, 0, 255, 10, 29},
        {255, 255, 255, 0, 255}, {0, 0, 0, 255, 0},  {200, 100, 50, 77, 124},
    };
    // One row, one pixel per case, so case i starts at byte i * 4 and the pitch plays no part.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(cases.size()), 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (size_t i = 0; i < cases.size(); ++i) {
        p[i * 4 + 0] = cases[i].r;
        p[i * 4 + 1] = cases[i].g;
        p[i * 4 + 2] = cases[i].b;
        p[i * 4 + 3] = cases[i].a;
    }
    auto src = eng::Texture::fromSurface(s, "test/grey_table.png");
    auto grey = eng::GreyTexture::make(src);
    ASSERT_NE(grey, nullptr);
    const auto* q = static_cast<const uint8_t*>(grey->getSurface()->pixels);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::vector<int>{q[i * 4], q[i * 4 + 1], q[i * 4 + 2], q[i * 4 + 3]}),
                  (std::vector<int>{cases[i].luma, cases[i].luma, cases[i].luma, cases[i].a}));
    }
    // The source is untouched and the copy is made once.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(grey->getKey(), "test/grey_table.png#grey");
    auto& cache = eng::Director::getInstance().getTextureCache();
    EXPECT_EQ(cache.getTextureForKey("test/grey_table.png#grey"), grey);
    // The same object has to come back, not an equal one.
    EXPECT_EQ(eng::GreyTexture::make(src), grey);
    cache.removeTextureForKey("test/grey_table.png#grey");
}

// An image read from a file gives its pixels to the renderer on its first
// draw and lets go of its own copy; a grey copy made after that still sees
// the image as it is in the file.
TEST(GreyTexture, AnImageAlreadyDrawnStillGivesItsPixels) {
    auto& d = eng::Director::getInstance();
    ASSERT_TRUE(d.initWindow({.headless = true}));
    auto& cache = d.getTextureCache();
    // An entry left by an earlier test could already have been drawn; dropping it makes addImage
    // load the file afresh.
    cache.removeTextureForKey("uix/crater.png");
    auto tex = cache.addImage("uix/crater.png");
    ASSERT_NE(tex, nullptr);
    ASSERT_NE(tex->getSurface(), nullptr);
    // Copies the bytes, because the surface behind them may be released by the draw. Pitch times
    // height takes in any row padding.
    std::vector<uint8_t> before(static_cast<const uint8_t*>(tex->getSurface()->pixels),
                                static_cast<const uint8_t*>(tex->getSurface()->pixels) +
                                    size_t(tex->getSurface()->pitch) * size_t(tex->getPixelsHigh()));
    auto scene = eng::Scene::create();
    scene->addChild(eng::Sprite::createWithTexture(tex));
    d.runWithScene(scene);
    d.drawScene();

    SDL_Surface* again = tex->getSurface();
    ASSERT_NE(again, nullptr) << "the pixels were not read back from the file";
    // Has to hold before the next check, which reads before.size() bytes from the new surface.
    ASSERT_EQ(size_t(again->pitch) * size_t(again->h), before.size());
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(again->pixels),
                                   static_cast<const uint8_t*>(again->pixels) + before.size()),
              before);
    auto grey = eng::GreyTexture::make(tex);
    ASSERT_NE(grey, nullptr);
    const auto* q = static_cast<const uint8_t*>(grey->getSurface()->pixels);
    // Byte offset of the centre pixel: whole rows by pitch, then 4 bytes per pixel across.
    const size_t mid = size_t(again->h / 2) * size_t(again->pitch) + size_t(again->w / 2) * 4;
    EXPECT_EQ(q[mid], eng::GreyTexture::luma(before[mid], before[mid + 1], before[mid + 2]));
    EXPECT_EQ(q[mid + 3], before[mid + 3]);
    cache.removeTextureForKey("uix/crater.png#grey");
    d.resetForTest();
}
