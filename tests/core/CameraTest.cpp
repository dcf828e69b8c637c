/*
 * Checks the 2D Camera and the manager that holds the current one. One update() call does the work
 * of a frame: it follows the target through a dead zone, easing or jumping within the bounds,
 * carries out a glide started by move_to() and advances a shake. The position and the shake offset
 * are kept apart and are added only for the view position.
 */
#include "core/Camera.h"

#include "core/CameraManager.h"
#include "core/Entity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Callers may pass the result straight to set_target(): the camera's own reference then keeps the
// entity alive, and it can still be moved through get_target().
std::shared_ptr<Entity> targetAt(float x, float y) {
    auto e = std::make_shared<Entity>();
    e->set_position(x, y);
    return e;
}

// One update() from camX towards targetX. The tests hold y at 500 for camera and target, so only x
// can change.
struct FollowCase {
    const char* what;
    float minx, maxx;
    float camX, targetX;
    float expectX;
};

TEST(FollowCameraTest, FollowStepsByDeadZoneEaseAndJump) {
    // The goal is the target less 30 points of dead zone on the side the camera comes from: 600
    // gives 570 and 100 gives 130. Of the 70 points to 570 one update covers 0.15, so 500 becomes
    // 510.5. For 545 the goal is 515, only 15 away, and the camera stands.
    const FollowCase cases[] = {
        {"inside the dead zone", 0, 900, 500, 525, 500},
        {"goal 570: 0.15 of 70", 0, 900, 500, 600, 510.5f},
        {"goal 770, 270 away: jump", 0, 900, 500, 800, 770},
        {"goal within 20: stand", 0, 900, 500, 545, 500},
        {"to the left: goal 130, 370 away: jump", 0, 900, 500, 100, 130},
        {"zero bounds keep the origin", 0, 0, 0, 800, 0},
        {"crossed bounds: the minimum wins", 600, 400, 500, 900, 600},
    };
    for (const auto& c : cases) {
        Camera cam;
        cam.set_min_max_xy(c.minx, 0, c.maxx, 900);
        cam.set_position(c.camX, 500);
        cam.set_target(targetAt(c.targetX, 500));
        cam.update();
        EXPECT_FLOAT_EQ(cam.get_position().x, c.expectX) << c.what;
        EXPECT_FLOAT_EQ(cam.get_position().y, 500) << c.what;
    }
}

TEST(FollowCameraTest, ZeroBoundsNeverLeaveTheOrigin) {
    Camera cam;
    auto target = targetAt(300, -250);
    // No bounds were set, so they are all zero and pull every goal back to the origin, whichever
    // way the target moves.
    cam.set_target(target);
    for (int i = 0; i < 10; ++i) {
        cam.update();
        EXPECT_EQ(cam.get_position(), eng::Vec2(0, 0));
        target->set_position(float(i * 97), float(i * -53));
    }
}

TEST(FollowCameraTest, EasedApproachToAClampedGoalNeverPassesTheBoundAndStopsWithin20) {
    Camera cam;
    cam.set_min_max_xy(320, 0, 1000, 900);
    cam.set_position(500, 500);
    // The goal would be 50 + 30 = 80, but the minimum raises it to 320, which is 180 from the
    // start.
    cam.set_target(targetAt(50, 500));
    float last = 500;
    int moves = 0;
    for (int i = 0; i < 100; ++i) {
        cam.update();
        const float x = cam.get_position().x;
        EXPECT_GE(x, 320);
        EXPECT_LE(x, last);
        if (x < last) ++moves;
        last = x;
    }
    EXPECT_GT(moves, 1) << "eased steps, not one jump";
    EXPECT_LE(last - 320, 20);
    // The last step began more than 20 from the goal and covered 0.15 of that, so more than 20 *
    // 0.85 = 17 must be left. The 0.01 allows for float rounding.
    EXPECT_GT(last - 320, 20 * 0.85f - 0.01f);
}

// The offset is added to the target before the dead zone is applied, and the zone is 10 in y
// against 30 in x.
TEST(FollowCameraTest, TargetOffsetAndYDeadZone) {
    Camera cam;
    cam.set_min_max_xy(0, 0, 900, 900);
    cam.set_position(500, 500);
    cam.m_target_offset = {0, 50};
    // Target y 460 + 50 = 510: inside the 10-point y zone.
    cam.set_target(targetAt(500, 460));
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(500, 500));
    // 760 + 50 = 810: goal y 800, 300 away: a jump.
    cam.get_target()->set_position(500, 760);
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(500, 800));
}

TEST(FollowCameraTest, ShakeFlipsEveryFrequencyUpdatesAndKeepsItsLastOffset) {
    Camera cam;
    // The shake needs no target and no call of its own, since update() advances it. With frequency
    // 2 and duration 6 it flips on updates 1, 3 and 5, and the remaining duration counts down to
    // 0. The offset is not cleared at the end, so the view stays shifted by -1.25.
    cam.shake(10, 0, 2, 0.5f, 6);
    const float expected[] = {-5, -5, 2.5f, 2.5f, -1.25f, -1.25f, -1.25f, -1.25f};
    for (float e : expected) {
        cam.update();
        EXPECT_FLOAT_EQ(cam.get_offset().x, e);
    }
    EXPECT_EQ(cam.m_shake_duration, 0);
}

TEST(FollowCameraTest, ShakeStopsOnceBothOffsetsAreWithinOne) {
    Camera cam;
    cam.shake(2, 1, 1, 0.5f, 100);
    cam.update();  // -1, -0.5: both within 1 from here on
    cam.update();
    EXPECT_FLOAT_EQ(cam.get_offset().x, -1);
    // Only the first update used up a frame. The second found both offsets within 1 and left the
    // duration at 99.
    EXPECT_EQ(cam.m_shake_duration, 99);
}

TEST(FollowCameraTest, ViewPositionAddsTheOffsetIntoOneRecord) {
    Camera cam;
    cam.set_position(100, 200);
    cam.set_offset(3, -4);
    // The getter returns a reference to one record that the next call overwrites, so a caller who
    // needs the old value has to copy it. That is why a is checked before the second call.
    const eng::Vec2& a = cam.get_view_position();
    EXPECT_EQ(a, eng::Vec2(103, 196));
    cam.set_position(10, 20);
    const eng::Vec2& b = cam.get_view_position();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b, eng::Vec2(13, 16));
}

TEST(FollowCameraTest, GlideAtItsSpeedUntilArrivedAndANewTargetEndsIt) {
    Camera cam;
    cam.set_position(100, 100);
    // The bounds are still zero here, yet the camera moves: a glide is not clamped the way
    // following is.
    cam.move_to(100, 130, 10);
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(100, 110));
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(100, 120));
    // No more than one step from the goal: the glide ends where it stands.
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(100, 120));
    EXPECT_EQ(cam.m_move_speed, 0);
    EXPECT_EQ(cam.m_move_target, eng::Vec2(0, 0));

    auto t = targetAt(100, 100);
    cam.set_target(t);
    cam.move_to(300, 300, 5);
    cam.set_target(t);  // the same target: the glide stays
    EXPECT_EQ(cam.m_move_speed, 5);
    // Clearing the target counts as a change, so it ends the glide just as a different entity
    // would.
    cam.set_target(nullptr);
    EXPECT_EQ(cam.m_move_speed, 0);
}

TEST(FollowCameraTest, GlideNeverTakesAPointAtOrBelowZero) {
    Camera cam;
    cam.set_position(-20, 100);
    cam.move_to(10, 100, 5);  // one step would land at x -15
    cam.update();
    EXPECT_EQ(cam.get_position(), eng::Vec2(-20, 100));
    // The step is refused but the glide is not ended: the speed stays at 5 and the camera keeps
    // its place.
    EXPECT_EQ(cam.m_move_speed, 5);
}

TEST(CameraManagerTest, NoCurrentCameraUntilOneIsSet) {
    auto& cm = CameraManager::getInstance();
    cm.init();
    EXPECT_EQ(cm.get_current_camera(), nullptr);
    // Creating a camera does not select it; the current one changes only through
    // set_current_camera() and is dropped by init().
    auto cam = cm.create_camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cm.get_current_camera(), nullptr);
    cm.set_current_camera(cam);
    EXPECT_EQ(cm.get_current_camera(), cam);
    cm.init();
    EXPECT_EQ(cm.get_current_camera(), nullptr);
}

} // namespace
