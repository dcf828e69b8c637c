// Where the three guns stand on screen, on both lines: each model's turning
// point, seen through the battle camera, lies in the pit its base picture
// draws, and the gun's bar keeps clear of the gun instead of running across
// it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleFixture.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"
#include "engine/Texture.h"
#include "entity/Connon.h"
#include "entity/Connon3D.h"
#include "entity/MachineGun.h"
#include "entity/MachineGun3D.h"
#include "entity/RocketGun.h"
#include "entity/RocketGun3D.h"
#include "manager/Game3DScene.h"

namespace {

// The box of a picture's opaque pixels, in the picture's own points (y up).
eng::Rect opaqueBox(const eng::Texture& tex) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(tex.getSurface(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3] > 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const float h = float(rgba->h);
    SDL_FreeSurface(rgba);
    if (x1 < 0) return {};
    return {float(x0), h - float(y1 + 1), float(x1 + 1 - x0), float(y1 + 1 - y0)};
}

struct Mount {
    std::string gun;
    eng::Sprite3D* model;
    eng::Sprite* base;
    eng::Sprite* bar;
};

class GunPlacementTest : public vtest::BattleFixture {
protected:
    static eng::Vec2 onScreen(const eng::Node& n, eng::Vec3 local) {
        const auto& camera = Game3DScene::getInstance()._camera->get_Camera3D();
        return camera->project(n.getNodeToWorldTransform().apply(local));
    }
    // The pit's box on screen, from the corners of the picture's opaque part.
    static eng::Rect pitOnScreen(const eng::Sprite& base) {
        const eng::Rect r = opaqueBox(*base.getTexture());
        const eng::Vec2 a = onScreen(base, {r.getMinX(), r.getMinY(), 0}), b = onScreen(base, {r.getMaxX(), r.getMaxY(), 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    static eng::Rect boxOnScreen(const eng::Node& n) {
        const eng::Size s = n.getContentSize();
        const eng::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    std::vector<Mount> mounts() {
        auto& mg = *driver().machine_gun;
        auto& rg = *driver().rocket_gun;
        auto& cn = *driver().connon;
        return {{"machine gun", mg._mg3d->machineGun3D.get(), mg._mg3d->base.get(), mg.progress_bg.get()},
                {"rocket launcher", rg._rg3d->rocketGun3D.get(), rg._rg3d->base.get(), rg.progress_bg.get()},
                {"cannon", cn.connon3D->connon3D.get(), cn.connon3D->base.get(), cn.progress_bg.get()}};
    }
};

TEST_F(GunPlacementTest, EachGunTurnsInItsPitWithItsBarClearOfIt) {
    for (int line : {1, 2}) {
        startBattle(3, line);
        for (const Mount& m : mounts()) {
            ASSERT_TRUE(m.model && m.base && m.bar && m.base->getTexture()) << m.gun;
            const std::string where = m.gun + " on line " + std::to_string(line);
            const eng::Vec2 pivot = onScreen(*m.model, {0, 0, 0});
            const eng::Rect pit = pitOnScreen(*m.base);
            // The gun turns about the middle of its pit.
            EXPECT_NEAR(pit.getMidX(), pivot.x, 8) << where;
            EXPECT_NEAR(pit.getMidY(), pivot.y, 16) << where;
            EXPECT_GT(pit.size.width, 50) << where;
            // The bar sits beside the pit, above it or below it, not across it.
            const eng::Rect bar = boxOnScreen(*m.bar);
            EXPECT_TRUE(bar.getMinY() >= pit.getMidY() + pit.size.height / 4 ||
                        bar.getMaxY() <= pit.getMidY() - pit.size.height / 4)
                << where << ": bar from " << bar.getMinY() << " to " << bar.getMaxY() << ", pit from " << pit.getMinY()
                << " to " << pit.getMaxY();
            EXPECT_FALSE(bar.containsPoint(pivot)) << where;
        }
    }
}

}  // namespace
