/*
 * Runs particle systems in a headless window and checks how many particles live, where they are
 * and how they are drawn. Most tests add a system to the fixture's scene, advance whole frames of
 * 1/48 second and compare counts or world positions. With the steady() configuration, frames and
 * emitted particles match one to one, so the expected counts follow from the frame numbers. The
 * director is shared by all tests and is reset after each one.
 */
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs with a null scene.
        ASSERT_TRUE(Director::getInstance().initWindow({.headless = true}));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { Director::getInstance().resetForTest(); }

    // 48 particles a second (one a frame) that live one second and stand still.
    static ParticleSystem::Config steady() {
        ParticleSystem::Config c;
        c.emissionRate = 48;
        c.life = 1;
        c.maxParticles = 500;
        c.startSize = 4;
        return c;
    }
    static void step(int frames) { Director::getInstance().step(frames); }

    ScenePtr scene;
};

TEST_F(ParticleSystemTest, CountGrowsAtTheRateAndLevelsOffAtRateTimesLife) {
    auto ps = ParticleSystem::create(steady());
    scene->addChild(ps);
    step(10);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    step(20);
    EXPECT_EQ(ps->getParticleCount(), 30u);
    step(60);
    // After 90 frames births and deaths balance at about 48 * 1 = 48. The range allows for a
    // particle ending a frame or two early.
    const size_t level = ps->getParticleCount();
    EXPECT_GE(level, 46u);
    EXPECT_LE(level, 48u);
    step(48);
    EXPECT_NEAR(double(ps->getParticleCount()), double(level), 1);

    // The cap holds whatever the rate.
    ps->setTotalParticles(20);
    ps->resetSystem();
    step(40);
    EXPECT_EQ(ps->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, TrailFileLoadsUnderItsOldNameAndLevelsAtItsRate) {
    auto ps = ParticleSystem::create("Particles/tw_1.plist");
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->getTexture());
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 60);
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);
    scene->addChild(ps);
    // 96 frames are two seconds, well past the average life, so the count has levelled at 60 *
    // 0.75 = 45. The margin of 8 covers the random spread.
    step(96);
    // 60 a second living 0.75 s on average.
    EXPECT_NEAR(double(ps->getParticleCount()), 45, 8);
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleSystemTest, MissingFileSaysSoAndNeverEmits) {
    ConsoleCapture capture;
    auto ps = ParticleSystem::create("Particles/none.plist");
    // A failed load still returns a system, but an inactive one, so callers can use the pointer
    // without a null check.
    ASSERT_TRUE(ps);
    EXPECT_FALSE(capture.lines().empty());
    scene->addChild(ps);
    step(20);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinish) {
    auto ps = ParticleSystem::create(steady());
    scene->addChild(ps);
    step(30);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // No new particles; the oldest still has a while to live.
    step(10);
    EXPECT_EQ(ps->getParticleCount(), 30u);
    // Now at frame 60: particles from roughly the first 12 frames have passed their second, the
    // later ones have not.
    step(20);
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_LT(ps->getParticleCount(), 30u);
    // The youngest was emitted a second ago.
    step(18);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Without auto-remove an emptied system stays in the scene and can be started again.
    EXPECT_EQ(ps->getParent(), scene.get());
    ps->resetSystem();
    step(5);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheNodeAwayOnceEverythingHasEnded) {
    auto config = steady();
    // Half a second is 24 frames of emission. The last particle lives 48 more, to about frame 72,
    // so the node is still attached at frame 64 and gone by frame 74.
    config.duration = 0.5f;
    auto ps = ParticleSystem::create(config);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    step(24);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParent(), scene.get());
    step(40);
    EXPECT_EQ(ps->getParent(), scene.get());
    step(10);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhoParticlesFollow) {
    // FREE particles stay where they were born in the world. RELATIVE ones follow the emitter's
    // parent but not the emitter's own moves. GROUPED ones follow both.
    struct Case {
        ParticleSystem::PositionType type;
        bool moveCarrier;  // else the emitter itself moves
        Vec2 expected;
    } cases[] = {
        {ParticleSystem::PositionType::FREE, true, {100, 100}},
        {ParticleSystem::PositionType::FREE, false, {100, 100}},
        {ParticleSystem::PositionType::RELATIVE, true, {200, 100}},
        {ParticleSystem::PositionType::RELATIVE, false, {100, 100}},
        {ParticleSystem::PositionType::GROUPED, true, {200, 100}},
        {ParticleSystem::PositionType::GROUPED, false, {200, 100}},
    };
    for (const auto& c : cases) {
        auto carrier = Node::create();
        carrier->setPosition(100, 100);
        scene->addChild(carrier);
        auto config = steady();
        // Long enough that none of the particles expires during the six frames.
        config.life = 10;
        config.positionType = c.type;
        auto ps = ParticleSystem::create(config);
        carrier->addChild(ps);
        step(5);
        if (c.moveCarrier) carrier->setPosition(200, 100);
        else ps->setPosition(100, 0);
        // This frame emits a sixth particle at the new place, so only the first five, born before
        // the move, are compared.
        step(1);
        auto where = ps->getParticleWorldPositions();
        ASSERT_EQ(where.size(), 6u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(where[i].x, c.expected.x, 0.01) << int(c.type) << " " << c.moveCarrier;
            EXPECT_NEAR(where[i].y, c.expected.y, 0.01) << int(c.type) << " " << c.moveCarrier;
        }
        // Removes the emitter along with its carrier before the next case adds its own.
        carrier->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&](uint32_t seed) {
        auto ps = ParticleSystem::create("Particles/tw_1.json");
        // Seeded before the first frame, since every random draw after it depends on the seed.
        // Equal seeds must then give exactly equal positions.
        ps->setRandomSeed(seed);
        ps->setPosition(320, 568);
        scene->addChild(ps);
        step(20);
        auto where = ps->getParticleWorldPositions();
        ps->removeFromParent();
        return where;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    auto config = steady();
    config.angle = 0;
    config.speed = 96;
    config.gravity = {0, -96};
    auto ps = ParticleSystem::create(config);
    scene->addChild(ps);
    // The first frame emits the particle to follow; the next 24 let it fly for half a second.
    step(1);
    step(24);
    // Half a second of 96 points a second to the right, falling under gravity.
    auto first = ps->getParticleWorldPositions().front();
    // x = 96 * 0.5 = 48 and y = -96 * 0.5 * 0.5 / 2 = -12. The margin of 3 covers stepping by
    // frames, one of which moves a particle 2 points.
    EXPECT_NEAR(first.x, 48, 3);
    EXPECT_NEAR(first.y, -12, 3);
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatchAndRestoresBlending) {
    auto ps = ParticleSystem::create("Particles/tw_1.json");
    ps->setBlendAdditive(true);
    ps->setPosition(320, 568);
    scene->addChild(ps);
    step(30);
    ASSERT_GT(ps->getParticleCount(), 10u);
    auto& d = Director::getInstance();
    d.drawScene();
    EXPECT_EQ(d.getRenderer()->drawCallsThisFrame(), 1u);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The blend mode is state of the SDL texture, so an additive mode left behind would affect
    // whatever draws that texture next.
    SDL_GetTextureBlendMode(ps->getTexture()->getSDLTexture(d.getRenderer()->sdl()), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    // Something was drawn around the emitter.
    Vec2 p = d.getRenderer()->toPixels({320, 568});
    SDL_Rect rc{int(p.x) - 20, int(p.y) - 20, 40, 40};
    std::vector<uint8_t> px(40 * 40 * 4);
    SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px.data(), 40 * 4);
    int lit = 0;
    // Steps over whole RGBA pixels and counts those whose red byte is above 20.
    for (size_t i = 0; i < px.size(); i += 4) lit += px[i] > 20;
    EXPECT_GT(lit, 0);
}

} // namespace

TEST_F(ParticleSystemTest, NumbersOutOfRangeAreClampedAtLoadWithALine) {
    // An emission rate no float holds gave an interval of 0, and the frame
    // never ended; a size of 65536 made SDL ask for 57 GB.
    const auto j = nlohmann::json::parse(R"({"emissionRate": 1e308, "maxParticles": 1e12, "startSize": 65536,
                                             "endSize": -5, "life": 1e300, "speed": "fast"})");
    ConsoleCapture log;
    const auto c = ParticleSystem::configFromJson(j, "Particles/odd.json");
    const ParticleSystem::Config defaults;
    EXPECT_EQ(c.emissionRate, defaults.emissionRate);
    EXPECT_EQ(c.maxParticles, 10000);
    EXPECT_EQ(c.startSize, 1024);
    EXPECT_EQ(c.endSize, -1);
    EXPECT_EQ(c.life, defaults.life);
    EXPECT_EQ(c.speed, defaults.speed);
    for (const char* field : {"emissionRate is out of range; the default is used",
                              "maxParticles 1000000000000.0 is out of range; 10000.0 is used",
                              "startSize 65536 is out of range; 1024.0 is used", "life is out of range"})
        EXPECT_TRUE(log.contains(std::string("particles Particles/odd.json: ") + field)) << field;

    // The fastest a file may ask for still ends every frame.
    auto fast = ParticleSystem::configFromJson(nlohmann::json::parse(R"({"emissionRate": 1e30, "life": 1e5})"), "x");
    EXPECT_EQ(fast.emissionRate, 10000);
    auto p = ParticleSystem::create(fast);
    scene->addChild(p);
    // Three frames at 10000 a second emit about 625 particles, so the count equals maxParticles
    // only while that default is no larger. Raising it beyond that needs more frames here.
    step(3);
    EXPECT_EQ(p->getParticleCount(), size_t(fast.maxParticles));
}
