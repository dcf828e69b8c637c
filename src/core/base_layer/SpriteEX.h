#pragma once
// A wrapper of an engine sprite. setScale(s) scales the sprite to s and then
// halves it: the sprite ends at s / 2.
#include "core/base_layer/NodeEX.h"

#include "engine/BlendFunc.h"
#include "engine/Sprite.h"

class SpriteEX : public NodeEX {
public:
    static std::shared_ptr<SpriteEX> create();
    static std::shared_ptr<SpriteEX> create(const std::string& file);
    static std::shared_ptr<SpriteEX> createWithSpriteFrame(eng::SpriteFramePtr frame);
    SpriteEX();

    void setSpriteFrame(eng::SpriteFramePtr frame);
    void setTexture(const std::string& file);
    void setTexture(eng::TexturePtr tex);
    // Null without a view, silently.
    eng::TexturePtr getTexture() const;
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    void setBlendFunc(const eng::BlendFunc& f);
    std::optional<eng::BlendFunc> getBlendFunc() const;
    using NodeEX::setScale;
    void setScale(float s) override;

private:
    eng::Sprite* sprite() const { return dynamic_cast<eng::Sprite*>(view.get()); }
};
