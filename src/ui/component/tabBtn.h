#pragma once
// A row of tabs: one ExtMenuItemImage per title, the i-th (from 1) at
// x = (width of the normal image + 10) * (i - 1), each with its title in
// "宋体" 25 on top, and a marker sprite of the selected image over the current
// tab (1 at first). A click on tab i moves the marker there, then runs the
// action set with setClickFun, with i.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "ui/component/AbstractNode.h"
#include "ui/component/ExMenuItemImage.h"

class tabBtn : public AbstractNode {
public:
    using ClickFun = std::function<void(int tab)>;

    static std::unique_ptr<tabBtn> create(const std::string& normal, const std::string& selected,
                                          const std::vector<std::string>& titles);

    void tabFunCall(int tab);
    int getMaker() const { return maker_; }
    // Moves the marker without running the action; out-of-range tabs are ignored.
    void setMaker(int tab);
    void setClickFun(ClickFun action) { click_ = std::move(action); }

    int count() const { return int(tabs_.size()); }
    ExtMenuItemImage* tab(int i) const { return i >= 1 && i <= count() ? tabs_[size_t(i - 1)].get() : nullptr; }
    eng::Sprite* marker() const { return marker_.get(); }

private:
    std::vector<std::unique_ptr<ExtMenuItemImage>> tabs_;
    eng::SpritePtr marker_;
    int maker_ = 1;
    ClickFun click_;
};
