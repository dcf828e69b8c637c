/*
 * Checks the Camera3D wrapper around an engine camera: the cached position that filters repeated
 * moves, the calls it forwards, the shake, and the following of a target. Tests of forwarding and
 * following use the factories, which supply the inner camera, while the shake and target tests
 * need only a bare Camera3D. The inner camera is also read and moved directly, to tell the
 * wrapper's cache from the real position.
 */
#include "core/Camera3D.h"

#include "core/Entity.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

TEST(Camera3DTest, SamePointTwiceMovesTheCameraOnce) {
    auto cam = Camera3D::createOrthographic(640, 1136, -2000, 2000);
    ASSERT_TRUE(cam->_Camera3D);
    cam->setPosition3D(640, 418, 772);
    EXPECT_EQ(cam->_Camera3D->getPosition3D(), eng::Vec3(640, 418, 772));
    // Moved behind the wrapper's back: the repeat is skipped on the cache...
    cam->_Camera3D->setPosition3D({1, 2, 3});
    // The cache still holds (640, 418, 772), which equals the request, so the call ends before it
    // touches the inner camera.
    cam->setPosition3D(640, 418, 772);
    EXPECT_EQ(cam->_Camera3D->getPosition3D(), eng::Vec3(1, 2, 3));
    // ...and getPosition3D reads the camera, get_position the cache.
    EXPECT_EQ(cam->getPosition3D(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(cam->get_position(), eng::Vec3(640, 418, 772));
}

TEST(Camera3DTest, FirstCallAtTheOriginDoesNothing) {
    auto cam = Camera3D::createOrthographic(640, 1136, -2000, 2000);
    cam->_Camera3D->setPosition3D({5, 5, 5});
    // The cache starts at the origin, so even the first request for (0, 0, 0) looks like a repeat
    // and the inner camera stays at (5, 5, 5). Code that needs the origin cannot rely on this call
    // to put the camera there.
    cam->setPosition3D(0, 0, 0);
    EXPECT_EQ(cam->getPosition3D(), eng::Vec3(5, 5, 5));
}

TEST(Camera3DTest, ForwardsViewFlagAndLookAt) {
    auto cam = Camera3D::createOrthographic(640, 1136, -2000, 2000);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getViewWidth(), 640);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getViewHeight(), 1136);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getNearPlane(), -2000);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getFarPlane(), 2000);
    cam->setCameraFlag(2);
    EXPECT_EQ(cam->_Camera3D->getCameraFlag(), 2);
    cam->lookAt({639, 417, 771}, {0, 1, 0});
    EXPECT_EQ(cam->_Camera3D->getLookTarget(), eng::Vec3(639, 417, 771));
    EXPECT_EQ(cam->_Camera3D->getUpVector(), eng::Vec3(0, 1, 0));
}

TEST(Camera3DTest, PerspectiveWrapsAPerspectiveCameraAndForwardsCalls) {
    auto cam = Camera3D::createPerspective(60, 0.5f, 1, 1000);
    ASSERT_TRUE(cam->_Camera3D);
    EXPECT_TRUE(cam->_Camera3D->isPerspective());
    EXPECT_FLOAT_EQ(cam->_Camera3D->getFieldOfView(), 60);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getAspectRatio(), 0.5f);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getNearPlane(), 1);
    EXPECT_FLOAT_EQ(cam->_Camera3D->getFarPlane(), 1000);
    cam->setCameraFlag(2);
    EXPECT_EQ(cam->_Camera3D->getCameraFlag(), 2);
    cam->setPosition3D(1, 2, 3);
    // The target shares x and y with the eye, so the camera looks straight down negative z. The
    // point projected below, at z -50, is 53 ahead of the eye and so between the planes at 1 and
    // 1000.
    cam->lookAt({1, 2, 0}, {0, 1, 0});
    EXPECT_EQ(cam->getPosition3D(), eng::Vec3(1, 2, 3));
    // The line of sight lands on the canvas centre.
    const eng::Vec2 p = cam->_Camera3D->project({1, 2, -50});
    EXPECT_NEAR(p.x, 320, 0.01f);
    EXPECT_NEAR(p.y, 568, 0.01f);
    EXPECT_FALSE(Camera3D::createOrthographic(640, 1136, 1, 2)->_Camera3D->isPerspective());
}

TEST(Camera3DTest, ShakeFlipsAndShrinksOnEveryFrequencyFrameWithinItsDuration) {
    Camera3D cam;
    // Each flip multiplies both offsets by -0.5, so x runs 10, -5, 2.5, -1.25. The frequency of 3
    // leaves two calls without a change after each flip.
    cam.shake(10, -4, 3, 0.5f, 7);
    // Offset x after each shaking() call: flips on frames 1, 4 and 7; then
    // the duration is used up.
    const float expected[] = {-5, -5, -5, 2.5f, 2.5f, 2.5f, -1.25f, -1.25f, -1.25f};
    int frame = 0;
    for (float x : expected) {
        cam.shaking();
        ++frame;
        EXPECT_FLOAT_EQ(cam.get_offset().x, x) << "frame " << frame;
    }
    // The y offset takes the same three flips: -4, 2, -1, 0.5.
    EXPECT_FLOAT_EQ(cam.get_offset().y, 0.5f);
    // Nine calls were made, but the counter stops at the duration of 7, so the last two changed
    // nothing.
    EXPECT_EQ(cam.m_cur_frame, 7);
}

// One row of shake arguments in which a single condition is enough to keep the shake from running;
// why labels the row in a failure message.
struct ShakeThatDoesNothing {
    const char* why;
    float x, y;
    int frequency;
    float attenuation;
    int duration;
};

TEST(Camera3DTest, ShakeDoesNothingWithoutFrequencyAttenuationOffsetOrDuration) {
    const ShakeThatDoesNothing table[] = {
        {"no frequency", 10, 10, 0, 0.5f, 10},
        {"no attenuation", 10, 10, 2, 0, 10},
        {"offset within 1", 0.5f, -1, 2, 0.5f, 10},
        {"no duration", 10, 10, 2, 0.5f, 0},
    };
    // Each row gets a new camera, so no offset or frame count carries over. The row with 0.5 and
    // -1 shows that a magnitude of exactly 1 still counts as too small.
    for (const auto& c : table) {
        SCOPED_TRACE(c.why);
        Camera3D cam;
        cam.shake(c.x, c.y, c.frequency, c.attenuation, c.duration);
        cam.shaking();
        // shake() stores the offsets as given even when nothing will run, so they stay in force
        // unchanged while the frame counter stays at 0.
        EXPECT_FLOAT_EQ(cam.get_offset().x, c.x);
        EXPECT_FLOAT_EQ(cam.get_offset().y, c.y);
        EXPECT_EQ(cam.m_cur_frame, 0);
    }
}

TEST(Camera3DTest, NewTargetStopsTheMoveAndTheSameTargetDoesNothing) {
    Camera3D cam;
    auto a = std::make_shared<Entity>();
    auto b = std::make_shared<Entity>();
    cam.set_target(a);
    // The move is set up by hand so that it shows whether set_target() clears it. Setting a again
    // must leave the speed at 5; setting b must zero both speed and goal.
    cam.m_move_speed = 5;
    cam.m_move_target = {7, 8};
    cam.set_target(a);
    EXPECT_FLOAT_EQ(cam.m_move_speed, 5);
    cam.set_target(b);
    EXPECT_EQ(cam.get_target(), b);
    EXPECT_FLOAT_EQ(cam.m_move_speed, 0);
    EXPECT_EQ(cam.m_move_target, eng::Vec2(0, 0));
}

TEST(Camera3DTest, UpdateFollowsTheTargetWithinTheBounds) {
    auto cam = Camera3D::createOrthographic(640, 1136, -2000, 2000);
    // The z bounds are 0 to 0, yet z is expected to stay 772 throughout: following leaves z alone
    // and clamps x and y.
    cam->set_min_max_xyz(0, 0, 0, 1000, 1000, 0);
    cam->setPosition3D(0, 0, 772);
    auto target = std::make_shared<Entity>();
    cam->set_target(target);

    struct Step {
        float tx, ty;
        eng::Vec3 after;
    };
    // The rows run in order on one camera, each starting where the one before ended. Row two aims
    // at 550 - 30 = 520 from 470 and moves 50 * 0.15 = 7.5. Row three is 22.5 away, less than the
    // slack. The last aims at 4970 and is held at 1000.
    const Step steps[] = {
        // 470 away after the slack: a jump.
        {500, 0, {470, 0, 772}},
        // 50 away: 3/20 of the way.
        {550, 0, {477.5f, 0, 772}},
        // Inside the slack of 30 in x.
        {500, 0, {477.5f, 0, 772}},
        // Wanted y 5 beyond 10 of slack is within 20: no move.
        {477.5f, 15, {477.5f, 0, 772}},
        // Clamped to the bounds.
        {5000, 0, {1000, 0, 772}},
    };
    for (const auto& s : steps) {
        target->set_position(s.tx, s.ty);
        cam->update();
        EXPECT_FLOAT_EQ(cam->getPosition3D().x, s.after.x) << s.tx;
        EXPECT_FLOAT_EQ(cam->getPosition3D().y, s.after.y) << s.tx;
        EXPECT_FLOAT_EQ(cam->getPosition3D().z, s.after.z) << s.tx;
    }
}

} // namespace
