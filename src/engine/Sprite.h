#pragma once
// A node that draws one sprite frame (a whole image or a rectangle of one).
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

class SpriteBatchNode;
class TextureAtlas;

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    // A missing file gives an empty sprite (and one console line).
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr tex);
    Sprite();

    void setTexture(const std::string& file);
    void setTexture(TexturePtr tex);
    const TexturePtr& getTexture() const { return texture_; }
    void setSpriteFrame(SpriteFramePtr frame);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    void setTextureRect(Rect rect);
    // The rectangle of the node the picture is drawn into, in place of the
    // one the frame gives; a new frame or texture rectangle ends it.
    void setVertexRect(Rect rect);
    Rect getVertexRect() const;
    // The frame at `index` of the named animation of the animation cache;
    // an unknown name or index prints a console line and changes nothing.
    void setDisplayFrameWithAnimationName(const std::string& animationName, int index);

    void setFlippedX(bool f) { flippedX_ = f; dirty_ = true; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; dirty_ = true; }
    bool isFlippedY() const { return flippedY_; }
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;

    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // --- batching -------------------------------------------------------------
    // The batch node drawing this sprite (set when a batch node draws it as
    // a child), its atlas and the sprite's place in it.
    SpriteBatchNode* getBatchNode() const;
    void setBatchNode(SpriteBatchNode* batch);
    const std::shared_ptr<TextureAtlas>& getTextureAtlas() const { return atlas_; }
    void setTextureAtlas(std::shared_ptr<TextureAtlas> atlas) { atlas_ = std::move(atlas); }
    long getAtlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(long index) { atlasIndex_ = index; }
    // Set by a change of the sprite's picture, look or place; cleared by
    // updateTransform (a batch node's draw calls it).
    bool isDirty() const { return dirty_ || transformDirty_; }
    void setDirty(bool d) { dirty_ = d; }
    void updateTransform() override;

    // The quad drawn: the node-space rectangle and texture coordinates
    // (u0, v0, u1, v1; v from the top). False when there is nothing to draw.
    bool quad(Rect& local, float uv[4]) const;

    void draw(Renderer& r, const Affine3& transform) override;

protected:
    TexturePtr texture_;
    SpriteFramePtr frame_;
    bool flippedX_ = false, flippedY_ = false;
    bool dirty_ = false;
    bool hasVertexRect_ = false;
    Rect vertexRect_;
    std::weak_ptr<Node> batchNode_;
    std::shared_ptr<TextureAtlas> atlas_;
    long atlasIndex_ = -1;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace eng
