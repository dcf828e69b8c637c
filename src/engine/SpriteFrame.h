#pragma once
// A rectangle of a texture drawn as a sprite's image: the rectangle is
// measured from the texture's top left; the offset moves the drawn rectangle
// from the centre of the untrimmed size (y up).
#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class SpriteFrame {
public:
    static std::shared_ptr<SpriteFrame> create(TexturePtr texture, Rect rect);
    static std::shared_ptr<SpriteFrame> create(TexturePtr texture, Rect rect, bool rotated,
                                               Vec2 offset, Size originalSize);
    // The whole image of a file.
    static std::shared_ptr<SpriteFrame> createFromFile(const std::string& name);

    const TexturePtr& getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    bool isRotated() const { return rotated_; }

private:
    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

// Frames by name, for layouts that refer to a frame rather than a file.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    void addSpriteFrame(const std::string& name, SpriteFramePtr frame);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    void removeAll() { frames_.clear(); }

private:
    std::unordered_map<std::string, SpriteFramePtr> frames_;
};

} // namespace eng
