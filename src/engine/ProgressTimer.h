#pragma once
// Shows part of a sprite: a pie that sweeps from 12 o'clock (cool-downs) or a
// bar that grows from a midpoint (health and heat bars). The sprite is not a
// child; the timer draws its image itself, tinted by both the sprite's and
// the timer's colour and opacity.
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);
    ProgressTimer();

    void setSprite(SpritePtr sprite);
    const SpritePtr& getSprite() const { return sprite_; }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Radial: clockwise unless reversed. Bars ignore the direction.
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    // Both in 0..1 of the sprite. Radial: the centre of the pie. Bar: where
    // the bar grows from; (0, y) fills from the left, (1, y) from the right.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar only: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both.
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return changeRate_; }

    void draw(Renderer& r, const Affine3& transform) override;

private:
    // The shown region as a polygon in 0..1 coordinates of the sprite (y up),
    // a fan around its first point.
    std::vector<Vec2> radialFan() const;

    SpritePtr sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

} // namespace eng
