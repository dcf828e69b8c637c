#pragma once
// A node that draws one sprite frame (a whole image or a rectangle of one).
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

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

    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& r, const Affine3& transform) override;

protected:
    TexturePtr texture_;
    SpriteFramePtr frame_;
    bool flippedX_ = false, flippedY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace eng
