#pragma once
// A holder of one sprite in `view`, made from (file, rectangle), from a file,
// or empty. Nothing in the game makes one.
//
// - addChild(parent) hangs the wrapper's own sprite on parent (the reverse of
//   NodeEX::addChild).
// - setSprite keeps the old sprite when given none.
// - The other operations forward to the sprite; without one they do nothing
//   and queries return none.
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

#include <memory>
#include <optional>
#include <string>

class SpriteWrapper {
public:
    static std::shared_ptr<SpriteWrapper> create();
    static std::shared_ptr<SpriteWrapper> create(const std::string& file);
    static std::shared_ptr<SpriteWrapper> create(const std::string& file, eng::Rect rect);

    // Plain sprites, as the sprite class makes them.
    static eng::SpritePtr createWithTexture(eng::TexturePtr texture);
    static eng::SpritePtr createWithSpriteFrame(eng::SpriteFramePtr frame);
    // Null (with the cache's silence) for an unknown frame name.
    static eng::SpritePtr createWithSpriteFrameName(const std::string& name);

    const eng::SpritePtr& getSprite() const { return view; }
    void setSprite(const eng::SpritePtr& sprite);
    void addChild(const eng::NodePtr& parent);

    void setSpriteFrame(eng::SpriteFramePtr frame);
    void setTexture(const std::string& file);
    void setTexture(eng::TexturePtr texture);
    eng::TexturePtr getTexture() const;
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    std::optional<bool> isFlippedX() const;
    std::optional<bool> isFlippedY() const;
    void setTextureRect(eng::Rect rect);
    std::optional<eng::Rect> getTextureRect() const;
    std::optional<bool> isTextureRectRotated() const;
    eng::SpriteFramePtr getSpriteFrame() const;
    std::optional<bool> isFrameDisplayed(const eng::SpriteFramePtr& frame) const;
    // Where the frame's rectangle sits inside the untrimmed size.
    std::optional<eng::Vec2> getOffsetPosition() const;
    void removeAllChildrenWithCleanup(bool cleanup);

    // Batching (see the engine's batch node).
    eng::SpriteBatchNode* getBatchNode() const;
    void setBatchNode(eng::SpriteBatchNode* batch);
    std::shared_ptr<eng::TextureAtlas> getTextureAtlas() const;
    void setTextureAtlas(std::shared_ptr<eng::TextureAtlas> atlas);
    std::optional<long> getAtlasIndex() const;
    void setAtlasIndex(long index);
    std::optional<bool> isDirty() const;
    void setDirty(bool dirty);
    void updateTransform();
    void setVertexRect(eng::Rect rect);
    // The frame at `index` of the named animation of the animation cache.
    void setDisplayFrameWithAnimationName(const std::string& animationName, int index);

    eng::SpritePtr view;
};
