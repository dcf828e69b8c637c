/*
 * Drives the director through real window resizes, scene changes and single frames, then checks
 * the coordinates, pixels and counters that result. The design canvas is 640 x 1136 with y
 * pointing up, while window and output pixels have y pointing down. Tests that need another output
 * shape call resizeWindow first, add layers to the scene, then draw and read back through
 * readOutput. The director outlives each test, so TearDown restores the window size for the next
 * one.
 */
#include "support/EngineFixture.h"

#include "engine/LayerColor.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include <vector>

using namespace eng;

namespace {

// Both counters go up after the base call, so a count of 1 means the base handler has returned
// too.
class LifeScene : public Scene {
public:
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    int enters = 0, exits = 0;
};

class DirectorTest : public vtest::EngineFixture {
protected:
    // Puts the window at w x h and lets the director see the resize.
    void resizeWindow(int w, int h) {
        SDL_SetWindowSize(director().getWindow(), w, h);
        step(1);
    }
    // The test's own state is gone by now: wipe the director before the
    // frame that puts the window back.
    void TearDown() override {
        EngineFixture::TearDown();
        resizeWindow(640, 1136);
    }

    struct Pixels {
        int w = 0, h = 0;
        std::vector<uint32_t> data;
        SDL_Color at(int x, int y) const {
            // Pixels lie row by row with no padding, and RGBA32 fixes the byte order as r, g, b, a
            // on either endianness. In a 400-wide image, at(10, 2) reads element 810.
            const auto* p = reinterpret_cast<const uint8_t*>(&data[size_t(y * w + x)]);
            return {p[0], p[1], p[2], p[3]};
        }
    };
    Pixels readOutput() {
        Renderer* r = director().getRenderer();
        // Sizes come from the renderer's output, not the design canvas, so the buffer and the
        // pitch of w * 4 bytes match what SDL writes.
        Pixels px{r->getOutputWidth(), r->getOutputHeight(), {}};
        px.data.resize(size_t(px.w * px.h));
        director().drawScene();
        EXPECT_EQ(SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data.data(),
                                       px.w * 4),
                  0)
            << SDL_GetError();
        return px;
    }
};

} // namespace

TEST_F(DirectorTest, ExactFitMapsWindowCornersToTheDesignCorners) {
    resizeWindow(400, 1000);
    ASSERT_EQ(director().getFrameSize(), Size(400, 1000));
    struct Corner {
        Vec2 window, design;
    };
    // Each axis scales on its own: 400/640 across and 1000/1136 down, with y flipped. Window (100,
    // 250) gives x = 100 * 1.6 = 160 and y = 1136 - 250 * 1.136 = 852. The same pairs are then
    // checked backwards through convertToUI.
    for (Corner c : {Corner{{0, 0}, {0, 1136}}, Corner{{400, 0}, {640, 1136}},
                     Corner{{0, 1000}, {0, 0}}, Corner{{400, 1000}, {640, 0}},
                     Corner{{200, 500}, {320, 568}}, Corner{{100, 250}, {160, 852}}}) {
        Vec2 gl = director().convertToGL(c.window);
        EXPECT_NEAR(gl.x, c.design.x, 1e-3) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(gl.y, c.design.y, 1e-3) << c.window.x << "," << c.window.y;
        Vec2 ui = director().convertToUI(c.design);
        EXPECT_NEAR(ui.x, c.window.x, 1e-3);
        EXPECT_NEAR(ui.y, c.window.y, 1e-3);
    }
}

TEST_F(DirectorTest, FullCanvasLayerFillsAStretchedOutput) {
    resizeWindow(400, 1000);
    Renderer* r = director().getRenderer();
    ASSERT_EQ(r->getOutputWidth(), 400);
    ASSERT_EQ(r->getOutputHeight(), 1000);
    // Design corners land on the output corners.
    Vec2 tl = r->toPixels({0, 1136}), br = r->toPixels({640, 0});
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 0, 1e-3);
    EXPECT_NEAR(br.x, 400, 1e-3);
    EXPECT_NEAR(br.y, 1000, 1e-3);

    scene().addChild(LayerColor::create({255, 0, 0, 255}, 640, 1136));
    Pixels px = readOutput();
    ASSERT_EQ(px.w, 400);
    ASSERT_EQ(px.h, 1000);
    // Mismatches are counted, so a bad frame gives one failure instead of up to 400,000.
    int notRed = 0;
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            SDL_Color c = px.at(x, y);
            if (c.r != 255 || c.g != 0 || c.b != 0) ++notRed;
        }
    EXPECT_EQ(notRed, 0);
}

TEST_F(DirectorTest, HalfCanvasLayerFillsTheLowerHalfOfTheOutput) {
    resizeWindow(400, 1000);
    scene().addChild(LayerColor::create({0, 0, 255, 255}, 640, 568));
    Pixels px = readOutput();
    // 568 of 1136 design points is half the height, so blue covers output rows 500 to 999. Rows
    // 501 and 498 sit just off the boundary, which keeps edge rounding out of the result.
    EXPECT_EQ(px.at(0, 999).b, 255);
    EXPECT_EQ(px.at(399, 501).b, 255);
    EXPECT_EQ(px.at(0, 498).b, 0);
    EXPECT_EQ(px.at(399, 0).b, 0);
}

TEST_F(DirectorTest, StepCountsFramesAtAFixedInterval) {
    EXPECT_EQ(director().getTotalFrames(), 0u);
    std::vector<float> dts;
    auto n = Node::create();
    scene().addChild(n);
    // An interval of 0 runs the callback on every frame, so 48 steps of 1/48 s give 48 entries and
    // a total of one second.
    n->schedule([&](float dt) { dts.push_back(dt); }, 0, "dt");
    step(48);
    EXPECT_EQ(director().getTotalFrames(), 48u);
    EXPECT_DOUBLE_EQ(director().getTotalTime(), 1.0);
    ASSERT_EQ(dts.size(), 48u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 1.0f / 48);
}

TEST_F(DirectorTest, ReplaceSceneExitsTheOldAndEntersTheNew) {
    auto a = std::make_shared<LifeScene>();
    auto b = std::make_shared<LifeScene>();
    director().replaceScene(a);
    EXPECT_EQ(director().getRunningScene(), a.get());
    // No step has run yet: the enter has to happen inside replaceScene itself, and so does the
    // exit checked below.
    EXPECT_EQ(a->enters, 1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "t");
    step(2);
    director().replaceScene(b);
    EXPECT_EQ(a->exits, 1);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    step(2);
    EXPECT_EQ(ticks, 2); // the old scene was cleaned up
}

TEST_F(DirectorTest, FrameHooksRunEveryFrameUntilRemoved) {
    int calls = 0;
    int id = director().addFrameHook([&] { ++calls; });
    step(3);
    director().removeFrameHook(id);
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(DirectorTest, ReleasedNodeLivesToTheEndOfTheFrame) {
    std::weak_ptr<Node> weak;
    {
        auto n = Node::create();
        weak = n;
        scene().addChild(n);
    }
    // The local pointer is gone, so the scene's reference was keeping the node. The temporary from
    // lock() ends with this statement, so the next check needs some other holder until the frame
    // is over.
    weak.lock()->removeFromParent();
    EXPECT_FALSE(weak.expired());
    step(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(DirectorTest, ScreenshotIsAPngOfTheOutput) {
    scene().addChild(LayerColor::create({0, 255, 0, 255}, 640, 1136));
    const std::string path = ::testing::TempDir() + "vornhold_director_shot.png";
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 1136);
    // The loaded PNG may have another pixel layout, so it is converted before bytes are read. The
    // offset then picks the centre pixel (320, 568), using pitch because rows can be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 568 * rgba->pitch + 320 * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}
