// Every test binary run resolves the asset root the way the program does:
// VORNHOLD_ASSETS (set by CTest), else the build's asset folder.
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

namespace {

class AssetRootEnvironment : public ::testing::Environment {
public:
    void SetUp() override { eng::FileUtils::resolveDefaultAssetRoot(nullptr); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AssetRootEnvironment);

} // namespace
