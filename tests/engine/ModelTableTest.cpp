/*
 * Loads model tables from JSON under the asset root and checks their frames, actions, sheet paths
 * and the sprite frames cut from them. Two tests use the generated assets and skip when these are
 * absent; the third writes its own small tables to a temporary directory. The asset root, the
 * table cache and the director are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include "engine/ModelTable.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::ModelFrame;
using eng::ModelTable;

namespace {

class ModelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = eng::FileUtils::assetRoot();
        eng::FileUtils::resolveDefaultAssetRoot(nullptr);
        // Tables are cached, so one loaded by an earlier test could otherwise be returned in place
        // of a fresh read.
        ModelTable::clearCache();
    }
    void TearDown() override {
        eng::Director::getInstance().resetForTest();
        ModelTable::clearCache();
        eng::FileUtils::setAssetRoot(oldRoot_);
        // Empty unless useFixture ran, so tests on the generated assets delete nothing.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void useFixture(const std::string& name, const std::string& json) {
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("vornhold-models-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "models");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a table is loaded from it.
        std::ofstream(dir_ / "models" / (name + ".json")) << json;
        eng::FileUtils::setAssetRoot(dir_.string());
    }
    std::string oldRoot_;
    fs::path dir_;
};

} // namespace

TEST_F(ModelTableTest, GeneratedTablesHoldTheTellingRows) {
    if (!eng::FileUtils::exists("models/zombie.json")) GTEST_SKIP() << "no generated models";
    // A row holds sheet, x, y, width, height, offset x and offset y. The eff_bigboom row thus
    // names sheet 2, a 312 by 316 cut at its origin, and an offset of (4, -22).
    struct Case { const char* model; int frame; ModelFrame expected; };
    const Case cases[] = {
        {"zombie", 1, {1, 0, 0, 30, 60, 1, -5}},
        {"criticalBlood", 0, {1, 0, 0, 14, 18, -62, 142}},
        {"eff_bigboom", 12, {2, 0, 0, 312, 316, 4, -22}},
    };
    for (const auto& c : cases) {
        auto t = ModelTable::load(c.model);
        ASSERT_TRUE(t) << c.model;
        const ModelFrame* f = t->frame(c.frame);
        ASSERT_NE(f, nullptr) << c.model << " " << c.frame;
        EXPECT_EQ(*f, c.expected) << c.model << " " << c.frame;
        EXPECT_EQ(t->sheetPath(f->sheet), "models/" + std::string(c.model) + "_" +
                                              std::to_string(c.expected.sheet) + ".png");
        EXPECT_TRUE(eng::FileUtils::exists(t->sheetPath(f->sheet)));
    }
    auto zombie = ModelTable::load("zombie");
    // A known action without frames gives an empty list, while an unknown name gives null; callers
    // have to tell the two apart.
    ASSERT_NE(zombie->action("zombie3_sick"), nullptr);
    EXPECT_TRUE(zombie->action("zombie3_sick")->empty());
    ASSERT_NE(zombie->action("zombie1_walk"), nullptr);
    EXPECT_FALSE(zombie->action("zombie1_walk")->empty());
    EXPECT_EQ(zombie->action("zombie9_walk"), nullptr);
    // Read once: the same table comes back.
    EXPECT_EQ(ModelTable::load("zombie"), zombie);
}

TEST_F(ModelTableTest, SpriteFrameCutsTheRectangleAndKeepsTheOffset) {
    if (!eng::FileUtils::exists("models/eff_bigboom.json")) GTEST_SKIP() << "no generated models";
    // The sprite frame brings a texture with it, so the director is set up first, without a
    // visible window.
    eng::Director::getInstance().initWindow({.headless = true});
    auto t = ModelTable::load("eff_bigboom");
    ASSERT_TRUE(t);
    auto f = t->spriteFrame(12);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getTexture()->getKey(), "models/eff_bigboom_2.png");
    EXPECT_EQ(f->getRect(), eng::Rect(0, 0, 312, 316));
    EXPECT_EQ(f->getOffset(), eng::Vec2(4, -22));
    // A frame number that the table lacks gives null.
    EXPECT_EQ(t->spriteFrame(999), nullptr);
}

TEST_F(ModelTableTest, MissingOrBrokenTablesGiveNullAndALine) {
    // Numbers their fields cannot hold skip the frame too: a sheet of 1e10, a width of 1e308.
    useFixture("odd", R"({"frames": {"1": [1, 2, 3, 4, 5, 6, 7], "x": [1], "2": [1, 2],
                                     "3": [1e10, 0, 0, 1, 1, 0, 0], "4": [1, 0, 0, 1e308, 1, 0, 0]},
                          "action_map": {"idle": [1, 1e300], "none": {}}})");
    // JSON cut off in the middle. It has to follow useFixture, which sets dir_ and creates the
    // directory.
    std::ofstream(dir_ / "models" / "broken.json") << "{\"frames\": ";
    eng::ConsoleCapture cap;
    for (const char* name : {"nowhere", "broken"}) {
        cap.clear();
        EXPECT_EQ(ModelTable::load(name), nullptr) << name;
        EXPECT_TRUE(cap.contains(std::string("model table not loaded: ") + name)) << name;
    }
    // Bad rows are skipped, the good ones kept; an empty action may be an object.
    auto odd = ModelTable::load("odd");
    ASSERT_TRUE(odd);
    // Only "1" survives: "x" is no frame number, "2" has two values instead of seven, and "3" and
    // "4" hold numbers out of range.
    EXPECT_EQ(odd->frames().size(), 1u);
    EXPECT_EQ(*odd->frame(1), (ModelFrame{1, 2, 3, 4, 5, 6, 7}));
    // 1e300 does not fit an int and is dropped alone; the 1 beside it stays.
    EXPECT_EQ(*odd->action("idle"), std::vector<int>{1});
    ASSERT_NE(odd->action("none"), nullptr);
    EXPECT_TRUE(odd->action("none")->empty());
}
