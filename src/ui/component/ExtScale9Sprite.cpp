/*
 * Builds a nine-slice sprite from a sheet frame and turns the given middle rectangle into border
 * widths; the size calls then go straight to that sprite.
 */
#include "ui/component/ExtScale9Sprite.h"

#include "core/ResMgr.h"
#include "engine/Console.h"

#include <algorithm>

std::unique_ptr<ExtScale9Sprite> ExtScale9Sprite::create(const std::string& sheet, const std::string& frame,
                                                         const eng::Rect& capInsets) {
    auto s = std::make_unique<ExtScale9Sprite>();
    auto f = ResMgr::getInstance().GetUIFrame(sheet, frame);
    if (!f) eng::Console::print("ExtScale9Sprite: sheet " + sheet + " has no frame " + frame);
    s->sprite_ = eng::Scale9Sprite::createWithSpriteFrame(std::move(f));
    // The engine takes the widths of the four borders, not the middle.
    const eng::Size img = s->sprite_->getOriginalSize();
    const float left = std::max(0.f, capInsets.origin.x);
    const float top = std::max(0.f, capInsets.origin.y);
    // In a 100 by 60 frame, a middle at (20, 10) of 50 by 40 gives left 20, top 10, right 30,
    // bottom 10; a width of 90 would give -10, held at 0.
    s->sprite_->setCapInsets({left, top, std::max(0.f, img.width - left - capInsets.size.width),
                              std::max(0.f, img.height - top - capInsets.size.height)});
    s->view = s->sprite_;
    return s;
}

void ExtScale9Sprite::setContentSize(eng::Size size) { sprite_->setContentSize(size); }

eng::Size ExtScale9Sprite::getContentSize() const { return sprite_->getContentSize(); }
