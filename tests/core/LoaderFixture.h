/*
 * Points the process-wide asset root at a temporary folder per test, so that files written here
 * are loaded back through the engine by their relative names. The texture cache is emptied on both
 * sides of the switch, while the base fixture's director exists.
 */
#pragma once
// A headless director over a fresh asset root of its own, with small PNG
// images written on demand.
#include "support/EngineFixture.h"

#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {

class LoaderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot_ = eng::FileUtils::assetRoot();
        // The process id and the test name keep two test processes, or two tests in one run, out
        // of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("vornhold-loader-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        eng::FileUtils::setAssetRoot(dir_.string());
        // A texture still cached from another root could stand in for a file of the same name.
        director().getTextureCache().removeAllTextures();
    }
    void TearDown() override {
        director().getTextureCache().removeAllTextures();
        eng::FileUtils::setAssetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
        EngineFixture::TearDown();
    }
    void writeImage(const std::string& name, int w, int h) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed assertion leaves this helper, while the calling test runs on.
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name) << text;
    }

    std::filesystem::path dir_;
    std::string oldRoot_;
};

} // namespace vtest
