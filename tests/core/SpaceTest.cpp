/*
 * Drives a space and its manager through a scene and a camera, and checks which map chunks are
 * wanted, loaded and dropped. An update works out the wanted chunks from the camera position,
 * drops those outside the window and adds at most one new chunk. The manager picks the space by
 * number, sets the camera limits and runs both from the frame step. Camera, space and entity
 * managers are singletons, so the fixture puts them back after each test.
 */
#include "core/Space.h"

#include "core/CameraManager.h"
#include "core/EntityManager.h"
#include "core/SpaceManager.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <set>

namespace {

class SpaceTest : public vtest::EngineFixture {
protected:
    // The camera has to be the current one, since a space takes its window from the camera manager
    // and not from a camera handed to it.
    void SetUp() override {
        EngineFixture::SetUp();
        CameraManager::getInstance().init();
        camera_ = CameraManager::getInstance().create_camera();
        CameraManager::getInstance().set_current_camera(camera_);
    }
    void TearDown() override {
        SpaceManager::getInstance().resetForTest();
        CameraManager::getInstance().init();
        EntityManager::getInstance().resetForTest();
        EngineFixture::TearDown();
    }
    static const SpaceSetting& second() { return SpaceManager::space_settings()[1]; }
    // Both ends of each range count: columns 0 to 3 and rows 18 to 23 give 4 * 6 = 24 numbers. A
    // number is column * 1000 + row, so chunk (3, 20) is 3020.
    static std::set<int> numbers(int c0, int c1, int r0, int r1) {
        std::set<int> out;
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) out.insert(Space::chunk_number(c, r));
        return out;
    }
    static std::set<int> loaded(const Space& s) {
        std::set<int> out;
        for (const auto& [n, sprite] : s.get_chunks()) out.insert(n);
        return out;
    }
    std::shared_ptr<Camera> camera_;
};

TEST_F(SpaceTest, LowestViewNeedsColumnsZeroToThreeAndRowsEighteenToTwentyThree) {
    // This is the lowest left point the camera limits allow. The canvas is 640 by 1136 and chunks
    // are 256 wide and high, so the view covers 2.5 columns and about 4.4 rows; the expected set
    // reaches one column and one row further. Rows count from the top, which makes 23 the bottom
    // one.
    camera_->set_position(320, 568);
    Space space(scenePtr(), second());
    space.update();
    EXPECT_EQ(space.needed_chunks(), numbers(0, 3, 18, 23));
}

TEST_F(SpaceTest, ChunksArriveOnePerUpdateEachAtItsPlace) {
    eng::ConsoleCapture console;  // the chunk images are not shipped
    camera_->set_position(320, 568);
    Space space(scenePtr(), second());
    ASSERT_EQ(space.get_layer()->getParent(), &scene());
    for (int i = 1; i <= 24; ++i) {
        space.update();
        EXPECT_EQ(space.get_chunks().size(), size_t(i));
    }
    // The window is full after 24 updates, so one more must add nothing.
    space.update();
    EXPECT_EQ(loaded(space), numbers(0, 3, 18, 23));
    EXPECT_EQ(space.get_layer()->getChildrenCount(), 24u);
    // Chunk (3, 20): 3.5 chunks from the left, 24 - 20 - 0.5 chunks up.
    const auto& chunk = space.get_chunks().at(3020);
    EXPECT_EQ(chunk->getPosition(), eng::Vec2(3.5f * 256, 3.5f * 256));
    EXPECT_EQ(space.chunk_file(3, 20), "spaces/zhucheng/zhucheng_3_20.jpg");
}

TEST_F(SpaceTest, ChunksThatLeaveTheWindowGoInTheSameUpdate) {
    eng::ConsoleCapture console;
    camera_->set_position(320, 568);
    Space space(scenePtr(), second());
    // Thirty updates are more than the 24 the window needs, so it is full before the camera jumps.
    for (int i = 0; i < 30; ++i) space.update();
    // Four chunks to the right: columns 0 to 3 all leave at once, while the
    // new ones still come one at a time.
    camera_->set_position(320 + 4 * 256, 568);
    space.update();
    EXPECT_EQ(space.needed_chunks(), numbers(4, 7, 18, 23));
    EXPECT_EQ(space.get_chunks().size(), 1u);
    EXPECT_EQ(space.get_layer()->getChildrenCount(), 1u);
}

TEST_F(SpaceTest, NoChunkOutsideTheSpaceIsAskedFor) {
    // Far below, the lowest corner, the highest corner (5921, 5432), far beyond, and off to the
    // left and top at once.
    struct Case {
        float x, y;
    } cases[] = {{-5000, -5000}, {320, 568}, {6241 - 320, 6000 - 568}, {20000, 20000}, {-300, 6500}};
    for (const auto& c : cases) {
        camera_->set_position(c.x, c.y);
        Space space(scenePtr(), second());
        space.update();
        for (int n : space.needed_chunks()) {
            // Quotient and remainder are both checked because a bad index can hide in one of them:
            // column -1, row 5 would be -995, whose quotient is 0 but whose remainder is negative.
            EXPECT_GE(n / 1000, 0);
            EXPECT_LT(n / 1000, second().spacecw);
            EXPECT_GE(n % 1000, 0);
            EXPECT_LT(n % 1000, second().spacech);
        }
        space.destroy();
    }
}

TEST_F(SpaceTest, DestroyTakesTheLayerOffAndLaterUpdatesDoNothing) {
    Space space(scenePtr(), second());
    // Fetched before the destroy so that its parent can still be asked for afterwards.
    auto layer = space.get_layer();
    space.destroy();
    EXPECT_EQ(layer->getParent(), nullptr);
    space.update();
    EXPECT_TRUE(space.get_chunks().empty());
}

TEST_F(SpaceTest, WithoutACameraTheWindowStaysAtTheCanvasCentre) {
    // A second init drops the camera made in SetUp, so the window falls back to the canvas centre,
    // which is the same point as the lowest view.
    CameraManager::getInstance().init();
    Space space(scenePtr(), second());
    space.update();
    EXPECT_EQ(space.get_cur_cam_center(), eng::Vec2(320, 568));
    EXPECT_EQ(space.needed_chunks(), numbers(0, 3, 18, 23));
}

TEST_F(SpaceTest, SetSpacePicksTheSettingAndKeepsTheCameraInsideIt) {
    auto& sm = SpaceManager::getInstance();
    sm.init(scenePtr());
    // Space numbers start at 1, so space 2 is the setting at index 1.
    sm.set_space(2);
    ASSERT_TRUE(sm.get_current_space());
    EXPECT_EQ(sm.get_current_space()->get_setting().resname, "zhucheng");
    // The limits stay half a canvas inside each edge, so the view cannot show anything beyond the
    // space: 6241 - 320 = 5921 on the right.
    EXPECT_EQ(camera_->m_minx, 320);
    EXPECT_EQ(camera_->m_miny, 568);
    EXPECT_EQ(camera_->m_maxx, 6241 - 320);
    EXPECT_EQ(camera_->m_maxy, 6000 - 568);
    auto firstLayer = sm.get_current_space()->get_layer();
    sm.set_space(1);
    EXPECT_EQ(firstLayer->getParent(), nullptr) << "the old space is destroyed";
    EXPECT_EQ(sm.get_current_space()->get_setting().resname, "59700");
    EXPECT_EQ(camera_->m_maxx, 3500 - 320);
    EXPECT_EQ(SpaceManager::space_names().at(2), "zhucheng1");
}

TEST_F(SpaceTest, TheFrameStepDrivesCameraAndSpaceOnlyWhileASpaceExists) {
    eng::ConsoleCapture console;
    auto& sm = SpaceManager::getInstance();
    sm.init(scenePtr());
    EXPECT_TRUE(sm.isStepping());
    camera_->shake(10, 0, 1, 0.5f, 100);
    step(3);
    EXPECT_EQ(camera_->m_shake_duration, 100) << "no space: nothing runs";
    sm.set_space(2);
    camera_->set_position(320, 568);
    step(3);
    // Three frames with a space take the shake from 100 to 97 and bring three chunks, one of each
    // per frame.
    EXPECT_EQ(camera_->m_shake_duration, 97);
    EXPECT_EQ(sm.get_current_space()->get_chunks().size(), 3u);
}

TEST_F(SpaceTest, PlayerMapChangeNeedsAMapId) {
    EntityManager::register_class("Walker", [] { return std::make_shared<Entity>(); });
    auto& sm = SpaceManager::getInstance();
    sm.init(scenePtr());
    eng::ConsoleCapture console;
    sm.on_player_change_map();
    EXPECT_EQ(sm.get_current_space(), nullptr);
    // Map id 1 picks the first setting. Before this entity exists there is no map id to read, and
    // the same call leaves the space unset.
    EntityManager::getInstance().create_entity("Walker", {{"map_id", 1}});
    sm.on_player_change_map();
    ASSERT_TRUE(sm.get_current_space());
    EXPECT_EQ(sm.get_current_space()->get_setting().resname, "59700");
}

} // namespace
