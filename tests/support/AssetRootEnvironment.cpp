// Every test run is headless (offscreen video, no audio device) unless the
// caller chose otherwise, and resolves the asset root the way the program
// does: VORNHOLD_ASSETS (set by CTest), else the build's asset folder.
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class AssetRootEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::FileUtils::resolveDefaultAssetRoot(nullptr);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AssetRootEnvironment);

} // namespace
