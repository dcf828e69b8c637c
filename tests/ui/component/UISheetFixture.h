/*
 * Gives each test a private directory as its asset root and writes a small frame table and a
 * matching image into it. The texture cache and ResMgr are emptied on the way in and on the way
 * out, so nothing loaded under one root is served under another. Derived fixtures call this SetUp
 * before they add files with the two write helpers.
 */
#pragma once
// The screen fixture over a fresh asset root holding the "common" UI sheet:
// "ui/common.json" and its image "ui/common_1.png" (128 x 144). Frames 10, 11
// and 12 are 60 x 40 looks of a button, 13 a 61 x 61 panel.
#include "support/ScreenFixture.h"

#include "core/ResMgr.h"
#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {

class UISheetFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        oldRoot_ = eng::FileUtils::assetRoot();
        // The process id and the test name keep test processes running side by side out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vornhold-uisheet-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "ui");
        eng::FileUtils::setAssetRoot(dir_.string());
        director().getTextureCache().removeAllTextures();
        ResMgr::getInstance().clear();
        // Frame 13 starts at 64, 40 and is 61 x 61, so it ends at 125, 101, inside the 128 x 144
        // image.
        writeText("ui/common.json", R"({"10": [1, 0, 0, 60, 40, 0, 0], "11": [1, 60, 0, 60, 40, 0, 0],
                                        "12": [1, 0, 40, 60, 40, 0, 0], "13": [1, 64, 40, 61, 61, 0, 0]})");
        writeImage("ui/common_1.png", 128, 144);
    }
    void TearDown() override {
        ResMgr::getInstance().clear();
        director().getTextureCache().removeAllTextures();
        eng::FileUtils::setAssetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
        ScreenFixture::TearDown();
    }
    void writeImage(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed ASSERT returns from this helper only; the caller carries on with the test
        // marked as failed.
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void writeText(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    std::filesystem::path dir_;
    std::string oldRoot_;
};

} // namespace vtest
