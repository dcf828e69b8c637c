#pragma once
// A nine-slice sprite from a UI frame cut from a sheet (ResMgr::GetUIFrame);
// the sprite is `view`.
//
// - The cap insets are given as the stretching middle of the frame: x and y
//   from its top left, width and height. The corners are what lies outside;
//   a middle reaching past the frame's edge leaves that side no corner.
// - A frame the sheet lacks prints a line naming sheet and frame and gives
//   an empty nine-slice sprite, which still takes a size.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Scale9Sprite.h"
#include "ui/component/AbstractNode.h"

class ExtScale9Sprite : public AbstractNode {
public:
    static std::unique_ptr<ExtScale9Sprite> create(const std::string& sheet, const std::string& frame,
                                                   const eng::Rect& capInsets);

    void setContentSize(eng::Size size);
    eng::Size getContentSize() const;
    eng::Scale9Sprite* sprite() const { return sprite_.get(); }

private:
    eng::Scale9SpritePtr sprite_;
};
