// Particle systems: the missile smoke trail and the falling rain, with their
// small textures.
#include "../Canvas.h"
#include "../Generator.h"
#include "../Palette.h"

#include <nlohmann/json.hpp>

namespace assetgen::anim {
namespace {

using nlohmann::json;
using namespace pal;

json base(const std::string& texture) {
    return {{"texture", texture}, {"maxParticles", 200}, {"duration", -1}, {"emissionRate", 60}, {"life", 1.0},
            {"lifeVar", 0.2}, {"angle", 90}, {"angleVar", 10}, {"mode", "gravity"}, {"speed", 100}, {"speedVar", 20},
            {"gravity", {0, 0}}, {"radialAccel", 0}, {"tangentialAccel", 0}, {"startRadius", 0}, {"endRadius", 0},
            {"rotatePerSecond", 0}, {"startSize", 16}, {"startSizeVar", 4}, {"endSize", 4}, {"endSizeVar", 0},
            {"startColor", {1, 1, 1, 1}}, {"startColorVar", {0, 0, 0, 0}}, {"endColor", {1, 1, 1, 0}},
            {"endColorVar", {0, 0, 0, 0}}, {"posVar", {0, 0}}, {"positionType", "free"}, {"blendAdditive", false}};
}

void makeParticles(GenContext& ctx) {
    Canvas puff(32, 32);
    puff.fillCircle(16, 16, 15, Paint::radial(16, 16, 15, Color(255, 255, 255, 230), Color(255, 255, 255, 0)));
    writePNG(ctx, puff, "Particles/smoke.png");

    Canvas drop(16, 16);
    // A slanted streak: the rain falls a little to the left.
    drop.line(10, 1, 6, 15, 1.6f, Paint::linear(10, 1, Color(255, 255, 255, 0), 6, 15, Color(255, 255, 255, 230)));
    writePNG(ctx, drop, "Particles/raindrop.png");

    // Missile trail: hot at the nozzle, grey smoke puffs left behind in the
    // world; the game also sets rate 60, life 0.75 and free positions.
    json tw = base("Particles/smoke.png");
    tw["maxParticles"] = 80;
    tw["emissionRate"] = 60;
    tw["life"] = 0.75;
    tw["lifeVar"] = 0.15;
    tw["angle"] = 270;
    tw["angleVar"] = 15;
    tw["speed"] = 30;
    tw["speedVar"] = 10;
    tw["startSize"] = 14;
    tw["startSizeVar"] = 4;
    tw["endSize"] = 34;
    tw["endSizeVar"] = 8;
    tw["startColor"] = {1.0, 0.85, 0.5, 0.9};
    tw["endColor"] = {0.45, 0.43, 0.4, 0.0};
    tw["endColorVar"] = {0.05, 0.05, 0.05, 0};
    tw["posVar"] = {3, 3};
    writeText(ctx, "Particles/tw_1.json", tw.dump(1) + "\n");

    // Rain over the whole screen: placed at the top centre and scaled 2 by
    // the game, so half-size spread and speed 130 fall past the bottom edge.
    json rain = base("Particles/raindrop.png");
    rain["maxParticles"] = 360;
    rain["emissionRate"] = 120;
    rain["life"] = 2.6;
    rain["lifeVar"] = 0.3;
    rain["angle"] = 255;
    rain["angleVar"] = 3;
    rain["speed"] = 130;
    rain["speedVar"] = 20;
    rain["gravity"] = {0, -60};
    rain["startSize"] = 12;
    rain["startSizeVar"] = 4;
    rain["endSize"] = 12;
    rain["endSizeVar"] = 4;
    rain["startColor"] = {0.75, 0.82, 0.95, 0.7};
    rain["startColorVar"] = {0, 0, 0, 0.15};
    rain["endColor"] = {0.75, 0.82, 0.95, 0.5};
    rain["posVar"] = {180, 0};
    rain["positionType"] = "relative";
    writeText(ctx, "Particles/rain.json", rain.dump(1) + "\n");
}

}  // namespace

VORNHOLD_GENERATOR("anim_particles", makeParticles);

}  // namespace assetgen::anim
