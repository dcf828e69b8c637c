#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> drawnFrame(eng::Director& d) {
    d.drawScene();
    SDL_Renderer* r = d.getRenderer()->sdl();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0);
    return pixels;
}

} // namespace

// A file image lets go of its pixels, drawn or not, and draws the same again
// from the file; one whose pixels are kept for copies made from them, or one
// made in code, gives nothing back.
TEST(TextureRelease, AFileImageDrawsTheSameAfterLettingGoOfItsPixels) {
    auto& d = eng::Director::getInstance();
    ASSERT_TRUE(d.initWindow({.headless = true}));
    auto& cache = d.getTextureCache();
    cache.removeTextureForKey("uix/crater.png");
    auto tex = cache.addImage("uix/crater.png");
    ASSERT_NE(tex, nullptr);

    auto scene = eng::Scene::create();
    auto sprite = eng::Sprite::createWithTexture(tex);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    d.runWithScene(scene);
    const auto first = drawnFrame(d);
    // Read afresh and not drawn yet: the pixels read from the file go.
    cache.removeTextureForKey("uix/crater.png");
    tex = cache.addImage("uix/crater.png");
    ASSERT_NE(tex, nullptr);
    sprite->setTexture(tex);
    EXPECT_TRUE(tex->releasePixels());
    EXPECT_FALSE(tex->releasePixels()) << "already let go";
    EXPECT_EQ(drawnFrame(d), first);
    EXPECT_TRUE(tex->releasePixels());
    EXPECT_FALSE(tex->releasePixels()) << "already let go";
    EXPECT_EQ(drawnFrame(d), first);
    // Drawn from the file again, it lets go of the drawn copy too.
    EXPECT_TRUE(tex->releasePixels());
    EXPECT_EQ(drawnFrame(d), first);

    // Pixels asked for are kept beside the renderer's copy: that copy stays.
    ASSERT_NE(tex->getSurface(), nullptr);
    drawnFrame(d);
    EXPECT_FALSE(tex->releasePixels());

    // An image made in code has no file to come back from.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    auto made = eng::Texture::fromSurface(s, "test/made_in_code");
    scene->addChild(eng::Sprite::createWithTexture(made));
    drawnFrame(d);
    EXPECT_FALSE(made->releasePixels());
    cache.removeTextureForKey("uix/crater.png");
    d.resetForTest();
}

// The end of the renderer: textures and scaled copies that outlive it (a
// picture the game still holds at exit) were let go of with it, and the
// window goes after its renderer. A stale handle would be caught inside SDL
// alone, so what is checked is that no SDL call failed, then or later.
TEST(TextureRelease, NoSdlCallFailsAfterShutdownEvenForAPictureKeptPastIt) {
    auto& d = eng::Director::getInstance();
    ASSERT_TRUE(d.initWindow({.headless = true}));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // Half see-through: only a blended image gets a scaled copy.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 48, 48, 128));
    auto kept = eng::Texture::fromSurface(s, "test/kept_past_shutdown");
    auto scene = eng::Scene::create();
    auto plain = eng::Sprite::createWithTexture(kept);
    plain->setPosition(100, 100);
    auto scaled = eng::Sprite::createWithTexture(kept);
    scaled->setPosition(300, 300);
    scaled->setScale(2.5f);
    scene->addChild(plain);
    scene->addChild(scaled);
    d.runWithScene(scene);
    d.step(eng::Texture::kAsksForACopy + 1);
    ASSERT_NE(kept->currentSDLTexture(), nullptr);
    ASSERT_GT(eng::Texture::scaledCopyBytes(), 0u);

    SDL_ClearError();
    d.shutdown();
    EXPECT_STREQ(SDL_GetError(), "") << "while shutting down";
    scene.reset();
    plain.reset();
    scaled.reset();
    kept.reset();
    EXPECT_STREQ(SDL_GetError(), "") << "dropping the picture afterwards";

    // The window again, for whatever runs next in this process.
    ASSERT_TRUE(d.initWindow({.headless = true}));
    d.resetForTest();
}
