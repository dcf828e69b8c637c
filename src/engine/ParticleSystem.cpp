/*
 * Runs a particle emitter as a scene node: settings come from a JSON file or a Config, update
 * emits, moves and ages the particles, and draw turns the survivors into one batch of textured
 * squares. Each particle keeps its offset from its birth point apart from the emitter's origin at
 * birth; localPosition joins the two again when drawing, which is how particles can stay behind
 * while the emitter moves. applyConfig has to run before the settings have effect, and it ends in
 * resetSystem, which empties the system and starts emission. Updates are scheduled in onEnter.
 */
#include "engine/ParticleSystem.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265359f / 180.0f;

// Emitters made without a seed still differ from each other, in the same
// way on every run.
uint32_t nextDefaultSeed() {
    // The multiplier is odd, so the product is 0 only when the counter itself wraps to 0. Seeds
    // depend on the order in which emitters are constructed.
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

// Numbers a particle file may hold: anything larger is clamped, and one that
// is not a number a float can hold keeps the default; each with a line.
constexpr double kMaxMagnitude = 1e6;
// Bounds the batch draw builds for a system read from a file: 10000 particles make 40000 vertices
// and 60000 indices.
constexpr double kMaxParticles = 10000;
// Bounds the emission loop in update for a system read from a file: at this rate a frame of 0.1 s
// goes round about 1000 times.
constexpr double kMaxEmissionRate = 10000;
constexpr double kMaxSize = 1024;

// Reads the numbers of one file, noting every one it had to change.
class NumberReader {
public:
    // Both arguments are held by reference, so the JSON and the name must outlive the reader.
    NumberReader(const nlohmann::json& j, const std::string& what) : j_(j), what_(what) {}

    float read(const nlohmann::json& v, const std::string& key, float def, double lo, double hi) const {
        // A value of another type gives the default without a line in the console.
        if (!v.is_number()) return def;
        const double d = v.get<double>();
        // The limit lies just under the largest float, so the casts below cannot overflow. With
        // the usual bounds 2e6 is clamped to 1e6, while 1e39 falls back to the default.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            Console::print("particles " + what_ + ": " + key + " is out of range; the default is used");
            return def;
        }
        if (d < lo || d > hi) {
            const double c = std::clamp(d, lo, hi);
            Console::print("particles " + what_ + ": " + key + " " + v.dump() + " is out of range; " +
                           nlohmann::json(c).dump() + " is used");
            return float(c);
        }
        return float(d);
    }
    float number(const char* key, float def, double lo = -kMaxMagnitude, double hi = kMaxMagnitude) const {
        auto it = j_.find(key);
        return it == j_.end() ? def : read(*it, key, def, lo, hi);
    }
    ParticleSystem::Color color(const char* key, ParticleSystem::Color def) const {
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_array() || it->size() < 4) return def;
        // An entry that is not a number becomes 0, not the matching part of def; def serves only
        // when the array is missing or too short. Entries after the fourth are ignored.
        auto f = [&](size_t i) { return read((*it)[i], key, 0.0f, -kMaxMagnitude, kMaxMagnitude); };
        return {f(0), f(1), f(2), f(3)};
    }
    Vec2 vec(const char* key, Vec2 def) const {
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_array() || it->size() < 2) return def;
        auto f = [&](size_t i) { return read((*it)[i], key, 0.0f, -kMaxMagnitude, kMaxMagnitude); };
        return {f(0), f(1)};
    }

private:
    const nlohmann::json& j_;
    const std::string& what_;
};

ParticleSystem::Color clamp01(ParticleSystem::Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

Affine3 linearPart(Affine3 a) {
    a.t[0] = a.t[1] = a.t[2] = 0;
    return a;
}
} // namespace

ParticleSystem::ParticleSystem() : rng_(nextDefaultSeed()) { anchor_ = {0, 0}; }

// Each key is read on its own, so a missing or unusable one leaves that field at its Config
// default and spoils no other. The name in what serves only the console lines.
ParticleSystem::Config ParticleSystem::configFromJson(const nlohmann::json& j, const std::string& what) {
    Config c;
    if (!j.is_object()) return c;
    const NumberReader n(j, what);
    if (auto it = j.find("texture"); it != j.end() && it->is_string()) c.texture = it->get<std::string>();
    c.maxParticles = int(n.number("maxParticles", float(c.maxParticles), 0, kMaxParticles));
    c.duration = n.number("duration", c.duration);
    c.emissionRate = n.number("emissionRate", c.emissionRate, 0, kMaxEmissionRate);
    c.life = n.number("life", c.life);
    c.lifeVar = n.number("lifeVar", c.lifeVar);
    c.angle = n.number("angle", c.angle);
    c.angleVar = n.number("angleVar", c.angleVar);
    // A string other than "radial" selects gravity; a missing key or a non-string keeps the
    // default mode.
    if (auto it = j.find("mode"); it != j.end() && it->is_string())
        c.mode = it->get<std::string>() == "radial" ? Mode::RADIUS : Mode::GRAVITY;
    c.speed = n.number("speed", c.speed);
    c.speedVar = n.number("speedVar", c.speedVar);
    c.gravity = n.vec("gravity", c.gravity);
    c.radialAccel = n.number("radialAccel", c.radialAccel);
    c.radialAccelVar = n.number("radialAccelVar", c.radialAccelVar);
    c.tangentialAccel = n.number("tangentialAccel", c.tangentialAccel);
    c.tangentialAccelVar = n.number("tangentialAccelVar", c.tangentialAccelVar);
    c.startRadius = n.number("startRadius", c.startRadius);
    c.startRadiusVar = n.number("startRadiusVar", c.startRadiusVar);
    c.endRadius = n.number("endRadius", c.endRadius);
    c.endRadiusVar = n.number("endRadiusVar", c.endRadiusVar);
    c.rotatePerSecond = n.number("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVar = n.number("rotatePerSecondVar", c.rotatePerSecondVar);
    c.startSize = n.number("startSize", c.startSize, -kMaxSize, kMaxSize);
    c.startSizeVar = n.number("startSizeVar", c.startSizeVar, -kMaxSize, kMaxSize);
    // The lower bound is -1 and not 0 because addParticle takes a negative end size to mean that
    // the size does not change. A file's -5 becomes -1 and keeps that meaning.
    c.endSize = n.number("endSize", c.endSize, -1, kMaxSize);
    c.endSizeVar = n.number("endSizeVar", c.endSizeVar, -kMaxSize, kMaxSize);
    c.startColor = n.color("startColor", c.startColor);
    c.startColorVar = n.color("startColorVar", c.startColorVar);
    c.endColor = n.color("endColor", c.endColor);
    c.endColorVar = n.color("endColorVar", c.endColorVar);
    c.posVar = n.vec("posVar", c.posVar);
    if (auto it = j.find("positionType"); it != j.end() && it->is_string()) {
        const std::string t = it->get<std::string>();
        c.positionType = t == "relative" ? PositionType::RELATIVE
                         : t == "grouped" ? PositionType::GROUPED
                                          : PositionType::FREE;
    }
    if (auto it = j.find("blendAdditive"); it != j.end() && it->is_boolean()) c.blendAdditive = it->get<bool>();
    return c;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    std::string name = file;
    // Callers may go on naming the .plist: "fire.plist" loads "fire.json". The length test leaves
    // a bare ".plist" as it is.
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0)
        name = name.substr(0, name.size() - 6) + ".json";
    auto j = Json::loadAsset(name);
    if (!j || !j->is_object()) {
        if (j) Console::print("particles: not a particle file: " + name);
        // Something the caller can place and forget: it never emits.
        auto p = std::make_shared<ParticleSystem>();
        Config none;
        none.emissionRate = 0;
        none.maxParticles = 0;
        p->applyConfig(none);
        // Must follow applyConfig, whose resetSystem turns active_ on. With a rate of 0 update
        // never gets to its duration check, so without this line the system would count as active
        // for good and autoRemove_ could not take it away.
        p->active_ = false;
        return p;
    }
    return create(configFromJson(*j, name));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const Config& config) {
    auto p = std::make_shared<ParticleSystem>();
    p->applyConfig(config);
    return p;
}

// Also discards the particles alive under the previous settings, through resetSystem.
void ParticleSystem::applyConfig(const Config& c) {
    config_ = c;
    texture_ = c.texture.empty() ? nullptr : Director::getInstance().getTextureCache().addImage(c.texture);
    resetSystem();
}

// Zero is replaced because xorshift never leaves it: random01 would return 0 for ever.
void ParticleSystem::setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 0x9E3779B9u; }

float ParticleSystem::random01() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and rounding cannot lift
    // it to 1.
    return float(rng_ >> 8) / float(1u << 24);
}

float ParticleSystem::randomMinus1To1() { return random01() * 2 - 1; }

// Ends emission only: living particles move and fade until their time runs out. The part of an
// interval saved in emitCounter_ is dropped.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The emitter's own zero point, in world space for FREE and in the parent's space for RELATIVE.
// GROUPED particles follow the node entirely and need no origin.
Vec2 ParticleSystem::currentOrigin() const {
    switch (config_.positionType) {
    case PositionType::FREE: return getNodeToWorldTransform().apply(Vec2());
    case PositionType::RELATIVE: return getNodeToParentTransform().apply(Vec2());
    case PositionType::GROUPED: break;
    }
    return {};
}

// Takes a displacement from the space of currentOrigin into the node's space. Both switches must
// name the same space for each position type, or particles drift when the emitter moves.
Affine3 ParticleSystem::originSpaceToLocal() const {
    switch (config_.positionType) {
    case PositionType::FREE: return linearPart(getNodeToWorldTransform()).inverse();
    case PositionType::RELATIVE: return linearPart(getNodeToParentTransform()).inverse();
    case PositionType::GROUPED: break;
    }
    return {};
}

Vec2 ParticleSystem::localPosition(const Particle& p, Vec2 origin, const Affine3& toLocal) const {
    if (config_.positionType == PositionType::GROUPED) return p.pos;
    // Takes the emitter's movement since the birth back out. For an unturned, unscaled FREE
    // emitter that went from x 100 to 130, a particle at offset 5 gets 5 + (100 - 130) = -25,
    // which is still 105 in the world.
    return p.pos + toLocal.apply(p.origin - origin);
}

// Random numbers are drawn in a fixed order, so a seed repeats the same particles. Adding,
// removing or moving a draw changes everything that follows it for that seed.
void ParticleSystem::addParticle(Vec2 origin) {
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    p.pos = {c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1()};
    p.origin = origin;

    Color start{c.startColor.r + c.startColorVar.r * randomMinus1To1(),
                c.startColor.g + c.startColorVar.g * randomMinus1To1(),
                c.startColor.b + c.startColorVar.b * randomMinus1To1(),
                c.startColor.a + c.startColorVar.a * randomMinus1To1()};
    Color end{c.endColor.r + c.endColorVar.r * randomMinus1To1(),
              c.endColor.g + c.endColorVar.g * randomMinus1To1(),
              c.endColor.b + c.endColorVar.b * randomMinus1To1(),
              c.endColor.a + c.endColorVar.a * randomMinus1To1()};
    // Clamped before the rates are worked out, so the fade runs between colours that can be shown.
    // A start of 1.2 counts as 1, and fading to 0 over 2 seconds gives -0.5 a second.
    start = clamp01(start);
    end = clamp01(end);
    // Keeps the divisions below from dividing by zero. A particle with no life is erased by the
    // same update that emits it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // With a negative end size deltaSize stays untouched, and no random number is drawn.
    if (c.endSize >= 0) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    const float a = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
    if (c.mode == Mode::GRAVITY) {
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = a;
        // Holds radians per second despite its name: the factor is applied here, and update adds
        // the value straight to p.angle.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        // The radius mode places a particle on its circle round the emission point.
        p.pos = p.pos + Vec2(-std::cos(a), -std::sin(a)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        const double interval = 1.0 / config_.emissionRate;
        // Time short of a whole interval carries over to the next frame: at 10 a second, a frame
        // of 0.25 s emits 2 particles and keeps 0.05 s.
        emitCounter_ += dt;
        // A frame of exactly one interval emits exactly one particle. The
        // emitter does not move within a frame: its origin is found once.
        std::optional<Vec2> origin;
        while (emitCounter_ + 1e-9 >= interval) {
            emitCounter_ -= interval;
            // The interval is already spent when the system is full, so no backlog builds up that
            // would burst out once places come free.
            if (int(particles_.size()) >= config_.maxParticles) continue;
            if (!origin) origin = currentOrigin();
            addParticle(*origin);
        }
        elapsed_ += dt;
        // Checked after emission, so the last frame still emits. A negative duration never ends.
        if (config_.duration >= 0 && elapsed_ + 1e-9 >= config_.duration) stopSystem();
    }

    // The settings in locals: the compiler cannot tell that writing a
    // particle leaves them alone, and would read them again each time.
    const bool gravityMode = config_.mode == Mode::GRAVITY;
    const Vec2 gravity = config_.gravity;
    const Vec2 gravityStep = gravity * dt;
    // Particles emitted just above take part too: they move and lose dt of life in their first
    // frame.
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        // Dead particles are only skipped here; erasing waits until the loop over the vector is
        // done.
        if (p.timeToLive <= 0) continue;
        if (gravityMode && p.radialAccel == 0 && p.tangentialAccel == 0) {
            // Rain and smoke: gravity alone, no direction to work out.
            p.dir += gravityStep;
            p.pos += p.dir * dt;
        } else if (gravityMode) {
            Vec2 radial;
            // p.pos is the offset from the birth point, so the radial pull acts about that point
            // and not about the emitter's present place. At zero length there is no direction, and
            // gravity acts alone.
            const float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            // Velocity changes before position, as in the short branch above; both must keep this
            // order to move particles alike.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Angle 0 lies on the negative x side: a radius of 50 gives (-50, 0).
            p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
        }
        // Colours are not clamped here; draw does that when it makes bytes of them.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    }
    // Survivors keep their order, so older particles are drawn before younger ones.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    // Comes after the erase, so the node leaves in the very update in which its last particle
    // dies. Being empty is not enough, since a working emitter may have no particles between two
    // births.
    if (autoRemove_ && !active_ && particles_.empty() && parent_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// Uses the same localPosition step as draw, but with the node's own world transform in place of
// the one passed to draw.
std::vector<Vec2> ParticleSystem::getParticleWorldPositions() const {
    const Affine3 world = getNodeToWorldTransform();
    const Vec2 origin = currentOrigin();
    const Affine3 toLocal = originSpaceToLocal();
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    for (auto& p : particles_) out.push_back(world.apply(localPosition(p, origin, toLocal)));
    return out;
}

void ParticleSystem::draw(Renderer& r, const Affine3& transform) {
    if (particles_.empty()) return;
    const Vec2 origin = currentOrigin();
    const Affine3 toLocal = originSpaceToLocal();
    // Node opacity scales only the alpha byte of each particle; its red, green and blue are passed
    // on unchanged.
    const float opacity = displayedOpacity_ / 255.0f;
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    std::vector<Color4B> cols;
    std::vector<int> idx;
    pos.reserve(particles_.size() * 4);
    uv.reserve(particles_.size() * 4);
    cols.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    // Fades can step slightly past 0 or 1, so values are clamped before rounding; 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Each particle covers only the part of its image that shows: a streak
    // or a puff leaves most of its square clear. Fractions of the square,
    // u to the right and v down from the top.
    float fu0 = 0, fu1 = 1, fv0 = 0, fv1 = 1;
    if (texture_ && !config_.blendAdditive) {
        const int w = texture_->getPixelsWide(), h = texture_->getPixelsHigh();
        const auto& pieces = texture_->visiblePieces({0, 0, w, h});
        // An image with nothing visible needs no triangles. When there are several pieces the
        // whole square is drawn.
        if (pieces.empty()) return;
        if (pieces.size() == 1 && w > 0 && h > 0) {
            // For an image 64 pixels wide whose piece starts at 16 and is 32 wide, u runs from
            // 0.25 to 0.75; a particle of size 20 then spans -5 to 5 instead of -10 to 10.
            fu0 = float(pieces[0].x) / float(w);
            fu1 = float(pieces[0].x + pieces[0].w) / float(w);
            fv0 = float(pieces[0].y) / float(h);
            fv1 = float(pieces[0].y + pieces[0].h) / float(h);
        }
    }
    for (auto& p : particles_) {
        const Vec2 c = localPosition(p, origin, toLocal);
        const float s = p.size;
        const float left = -s / 2 + s * fu0, right = -s / 2 + s * fu1;
        const float top = s / 2 - s * fv0, bottom = s / 2 - s * fv1;
        // Taken before the corners are added, so it is the index of this particle's first vertex.
        const int base = int(pos.size());
        // Bottom left, bottom right, top left, top right; v runs from the top.
        for (Vec2 corner : {Vec2(left, bottom), Vec2(right, bottom), Vec2(left, top), Vec2(right, top)}) {
            Vec2 q = c + corner;
            pos.push_back(transform.apply(Vec3(q.x, q.y, 0)));
        }
        // Must list the corners in the same order as the positions above.
        uv.insert(uv.end(), {{fu0, fv1}, {fu1, fv1}, {fu0, fv0}, {fu1, fv0}});
        Color4B col{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity)};
        cols.insert(cols.end(), {col, col, col, col});
        // Two triangles share the edge from bottom right to top left.
        idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    SDL_Renderer* sdl = r.sdl();
    SDL_Texture* t = (texture_ && sdl) ? texture_->getSDLTexture(sdl) : nullptr;
    // SDL keeps a blend mode on the texture and another on the renderer, the latter for geometry
    // without a texture, so both are set.
    if (config_.blendAdditive && sdl) {
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
    }
    r.drawTriangles(texture_.get(), pos, uv, cols, idx);
    // The modes outlast this call and the texture comes from a shared cache, so later drawing
    // would turn additive without this. It sets plain blending and does not bring back an earlier
    // mode.
    if (config_.blendAdditive && sdl) {
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
}

} // namespace eng
