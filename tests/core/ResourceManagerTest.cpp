/*
 * Checks when the resource manager collects and what its purge empties. The tests share one
 * singleton, so the fixture resets it before and after every test to keep a flag or configuration
 * from carrying over.
 */
#include "core/ResourceManager.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { rm().resetForTest(); }
    void TearDown() override { rm().resetForTest(); }
    static ResourceManager& rm() { return ResourceManager::getInstance(); }
};

TEST_F(ResourceManagerTest, CollectsOnlyWhileDirtyAndClearsTheFlag) {
    eng::ConsoleCapture out;
    EXPECT_FALSE(rm().garbage_collection());
    EXPECT_TRUE(out.lines().empty());

    rm().set_resource_dirty();
    EXPECT_TRUE(rm().garbage_collection());
    EXPECT_EQ(out.lines(), std::vector<std::string>{"引擎检查资源回收"});
    EXPECT_FALSE(rm().is_resource_dirty());
    // The collection above cleared the flag, so this call returns false and adds no second console
    // line.
    EXPECT_FALSE(rm().garbage_collection());
    EXPECT_EQ(out.lines().size(), 1u);
}

TEST_F(ResourceManagerTest, PurgeEmptiesTheSceneConfigurations) {
    rm().scene_configs()["raid"] = "{}";
    rm().purge();
    EXPECT_TRUE(rm().scene_configs().empty());
}

} // namespace
