/*
 * Gives each test its own asset folder and scene on the shared Director, and puts the shared state
 * back afterwards. A test writes its files first, then builds widgets that load them by relative
 * name, sends touches or steps frames, and reads results from the widgets or from drawn pixels.
 * Director, asset root and layout cache outlive a single test, so setup and teardown both reset
 * them.
 */
#pragma once
// Fixture for widget tests: a headless window, a fresh running scene, and a
// temporary asset root that a test fills with small images and layouts.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace uitest {

namespace fs = std::filesystem;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = eng::Director::getInstance();
        ASSERT_TRUE(d.initWindow({.headless = true}));
        d.resetForTest();
        // Kept before the root is replaced, so that TearDown can restore it.
        oldRoot_ = eng::FileUtils::assetRoot();
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the tests within one process.
        root_ = fs::temp_directory_path() /
                ("vornhold-ui-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(root_);
        eng::FileUtils::setAssetRoot(root_.string());
        eng::ui::LayoutReader::clearCache();
        scene_ = eng::Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override {
        auto& d = eng::Director::getInstance();
        d.resetForTest();
        scene_.reset();
        d.getTextureCache().removeAllTextures();
        eng::ui::LayoutReader::clearCache();
        eng::FileUtils::setAssetRoot(oldRoot_);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The name is relative to the temporary root and may contain folders, which are created as
    // needed. An existing file is overwritten.
    void writeFile(const std::string& name, const std::string& text) {
        fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when the
        // function returns.
        std::ofstream(p) << text;
    }

    // A solid image of one colour.
    void writeImage(const std::string& name, int w, int h, eng::Color4B c) {
        fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    // The colour drawn at a design point after drawing the scene.
    static eng::Color4B pixelAt(eng::Vec2 design) {
        // Every call draws the scene again, so the pixel reflects changes made since the last call
        // without a step in between.
        auto& d = eng::Director::getInstance();
        d.drawScene();
        eng::Renderer* r = d.getRenderer();
        eng::Vec2 px = r->toPixels(design);
        SDL_Rect rc{int(px.x), int(px.y), 1, 1};
        uint8_t rgba[4] = {0, 0, 0, 0};
        // The area is one pixel of four bytes, so a row is 4 bytes long and fills rgba exactly.
        SDL_RenderReadPixels(r->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    static void touch(eng::TouchPhase phase, eng::Vec2 p) {
        eng::Director::getInstance().injectTouch(phase, p);
    }
    static void step(int frames) { eng::Director::getInstance().step(frames); }

    eng::Scene& scene() { return *scene_; }

    fs::path root_;

private:
    std::string oldRoot_;
    eng::ScenePtr scene_;
};

} // namespace uitest
