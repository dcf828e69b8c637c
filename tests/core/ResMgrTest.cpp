#include "core/ResMgr.h"

#include "core/LoaderFixture.h"

#include "engine/Console.h"

namespace {

class ResMgrTest : public vtest::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        ResMgr::getInstance().clear();
    }
    void TearDown() override {
        ResMgr::getInstance().clear();
        LoaderFixture::TearDown();
    }
};

} // namespace

TEST_F(ResMgrTest, FrameIsCutFromItsSheetImage) {
    writeText("ui/hall.json", R"({"btn_ok": [2, 10, 20, 30, 40, 1.5, -2], "icon": [1, 0, 0, 8, 8, 0, 0]})");
    writeImage("ui/hall_2.png", 64, 64);
    writeImage("ui/hall_1.png", 16, 16);
    auto f = ResMgr::getInstance().GetUIFrame("hall", "btn_ok");
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->getTexture());
    EXPECT_EQ(f->getTexture()->getKey(), "ui/hall_2.png");
    EXPECT_EQ(f->getRect().origin, eng::Vec2(10, 20));
    EXPECT_EQ(f->getRect().size.width, 30);
    EXPECT_EQ(f->getRect().size.height, 40);
    EXPECT_FALSE(f->isRotated());
    EXPECT_EQ(f->getOffset(), eng::Vec2(1.5f, -2));
    EXPECT_EQ(f->getOriginalSize().width, 30);
    EXPECT_EQ(f->getOriginalSize().height, 40);
    EXPECT_TRUE(director().getTextureCache().getTextureForKey("ui/hall_2.png"));
    EXPECT_FALSE(director().getTextureCache().getTextureForKey("ui/hall_1.png"));

    auto g = ResMgr::getInstance().GetUIFrame("hall", "icon");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getTexture()->getKey(), "ui/hall_1.png");
}

TEST_F(ResMgrTest, MissingKeyGivesNothingAndTouchesNoImage) {
    writeText("ui/hall.json", R"({"btn_ok": [1, 0, 0, 4, 4, 0, 0]})");
    writeImage("ui/hall_1.png", 8, 8);
    eng::ConsoleCapture console;
    EXPECT_EQ(ResMgr::getInstance().GetUIFrame("hall", "btn_no"), nullptr);
    EXPECT_EQ(director().getTextureCache().size(), 0u);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ResMgrTest, BadTablesAndSheetsAreReportedNotFatal) {
    writeText("ui/broken.json", "{ not json");
    writeText("ui/list.json", "[1, 2]");
    writeText("ui/short.json", R"({"a": [1, 0, 0, 4], "b": [1, 0, "x", 4, 4, 0, 0], "c": [9, 0, 0, 4, 4, 0, 0]})");
    struct Case {
        const char* sheet;
        const char* key;
        const char* line;
    };
    const Case cases[] = {
        {"none", "a", "ui/none.json"},
        {"broken", "a", "ui/broken.json"},
        {"list", "a", "ResMgr: ui/list.json is not a table of frames"},
        {"short", "a", "ResMgr: frame a of short is not seven numbers"},
        {"short", "b", "ResMgr: frame b of short is not seven numbers"},
        {"short", "c", "ui/short_9.png"},  // the sheet image is missing
        {"../secret", "a", "../secret"},
    };
    for (const auto& c : cases) {
        eng::ConsoleCapture console;
        EXPECT_EQ(ResMgr::getInstance().GetUIFrame(c.sheet, c.key), nullptr) << c.sheet << " " << c.key;
        bool named = false;
        for (const auto& l : console.lines()) named = named || l.find(c.line) != std::string::npos;
        EXPECT_TRUE(named) << c.sheet << " " << c.key;
    }
}

TEST_F(ResMgrTest, TableIsReadOncePerSheet) {
    writeText("ui/hall.json", R"({"a": [1, 0, 0, 4, 4, 0, 0]})");
    writeImage("ui/hall_1.png", 8, 8);
    ASSERT_TRUE(ResMgr::getInstance().GetUIFrame("hall", "a"));
    writeText("ui/hall.json", R"({"b": [1, 0, 0, 4, 4, 0, 0]})");
    EXPECT_TRUE(ResMgr::getInstance().GetUIFrame("hall", "a"));
    EXPECT_FALSE(ResMgr::getInstance().GetUIFrame("hall", "b"));
}
