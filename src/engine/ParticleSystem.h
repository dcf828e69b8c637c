#pragma once
// A particle emitter (rain, missile trails). Made from a particle file or a
// config; updates itself every frame once on a scene and draws all its
// particles as textured quads in one batch.
//
// Position types, when the emitter or what carries it moves:
// - FREE: a particle stays where it was emitted in the world (trails).
// - RELATIVE: a particle stays put in the emitter's parent's space, so it
//   follows the parent but not the emitter's own moves.
// - GROUPED: particles move with the emitter.
#include "engine/Node.h"
#include "engine/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Colours as 0..1 floats.
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    };

    // What a particle file says; see docs/formats.md. Angles in degrees
    // counter-clockwise from +x, times in seconds, sizes in points.
    struct Config {
        std::string texture;
        int maxParticles = 100;
        float duration = -1;  // -1 emits forever
        float emissionRate = 10;
        float life = 1, lifeVar = 0;
        float angle = 90, angleVar = 0;
        Mode mode = Mode::GRAVITY;
        // Gravity mode.
        float speed = 0, speedVar = 0;
        Vec2 gravity;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        // Radius mode.
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
        // End size -1 keeps the start size.
        float startSize = 8, startSizeVar = 0, endSize = -1, endSizeVar = 0;
        Color startColor, startColorVar{0, 0, 0, 0};
        Color endColor, endColorVar{0, 0, 0, 0};
        Vec2 posVar;
        PositionType positionType = PositionType::FREE;
        bool blendAdditive = false;
    };

    // A ".plist" name reads the ".json" file of the same path. A missing or
    // broken file prints a line and gives a system that emits nothing.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> create(const Config& config);
    // Reads a particle file's JSON; fields it lacks keep their defaults. A
    // number out of range is clamped (at most 10000 particles, 10000 a
    // second, sizes of 1024 points, other magnitudes of 1e6), and one that
    // no float holds keeps the default; each with a console line naming
    // `what` and the field.
    static Config configFromJson(const nlohmann::json& j, const std::string& what = "config");
    ParticleSystem();

    // --- emission -------------------------------------------------------------
    // Emission stops; live particles run out their lives.
    void stopSystem();
    // Starts over: no particles, emission from the beginning.
    void resetSystem();
    // Still emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Removes itself from its parent once emission has ended and no particle is left.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // The particles' random numbers; the same seed gives the same particles.
    void setRandomSeed(uint32_t seed);

    // --- settings -------------------------------------------------------------
    const Config& getConfig() const { return config_; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setLife(float s) { config_.life = s; }
    float getLife() const { return config_.life; }
    void setLifeVar(float s) { config_.lifeVar = s; }
    void setSpeed(float s) { config_.speed = s; }
    float getSpeed() const { return config_.speed; }
    void setSpeedVar(float s) { config_.speedVar = s; }
    void setAngle(float deg) { config_.angle = deg; }
    void setAngleVar(float deg) { config_.angleVar = deg; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    void setDuration(float s) { config_.duration = s; }
    float getDuration() const { return config_.duration; }
    void setStartSize(float s) { config_.startSize = s; }
    void setEndSize(float s) { config_.endSize = s; }
    void setStartColor(Color c) { config_.startColor = c; }
    void setEndColor(Color c) { config_.endColor = c; }
    void setTotalParticles(int n) { config_.maxParticles = n; }
    int getTotalParticles() const { return config_.maxParticles; }
    void setPositionType(PositionType t) { config_.positionType = t; }
    PositionType getPositionType() const { return config_.positionType; }
    void setBlendAdditive(bool on) { config_.blendAdditive = on; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    const TexturePtr& getTexture() const { return texture_; }

    // Where each live particle is drawn, in world points.
    std::vector<Vec2> getParticleWorldPositions() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine3& transform) override;

private:
    struct Particle {
        Vec2 pos;     // from the emission point, in the emitter's space
        Vec2 origin;  // the emitter's origin at emission (space by position type)
        Color color, deltaColor;
        float size = 0, deltaSize = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void applyConfig(const Config& c);
    void addParticle(Vec2 origin);
    // The emitter's origin now, in the space its position type keeps
    // particles in, and how to bring an offset in that space back into the
    // emitter's own space.
    Vec2 currentOrigin() const;
    Affine3 originSpaceToLocal() const;
    Vec2 localPosition(const Particle& p, Vec2 origin, const Affine3& toLocal) const;
    // -1..1 and 0..1.
    float randomMinus1To1();
    float random01();

    Config config_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

} // namespace eng
