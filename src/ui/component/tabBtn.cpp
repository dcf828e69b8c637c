/*
 * Builds a row of tab items and moves one shared marker among them. A click reaches tabFunCall
 * with the tab's number, which moves the marker through setMaker before the click action runs, so
 * the action already sees the new tab in getMaker.
 */
#include "ui/component/tabBtn.h"

#include "engine/Label.h"

std::unique_ptr<tabBtn> tabBtn::create(const std::string& normal, const std::string& selected,
                                       const std::vector<std::string>& titles) {
    auto t = std::make_unique<tabBtn>();
    t->view = eng::Node::create();
    for (size_t i = 0; i < titles.size(); ++i) {
        auto item = ExtMenuItemImage::create(normal, normal);
        const int index = int(i + 1);
        auto size = item->getContentSize();
        // With an image 100 wide the tabs stand at x = 0, 110 and 220.
        item->setPosition((size.width + 10) * float(i), 0);
        item->setID(index);
        auto title = eng::Label::createWithTTF(titles[i], "宋体", 25);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition((size.width + 10) * float(i), 0);
        item->setTouchClickFun([tb = t.get(), index](AbstractNode*, eng::Vec2) { tb->tabFunCall(index); });
        item->setTouchClickReturnValue(true);
        t->view->addChild(item->view);
        t->view->addChild(title, 2);
        t->tabs_.push_back(std::move(item));
    }
    t->marker_ = eng::Sprite::create(selected);
    t->view->addChild(t->marker_, 1);
    t->setMaker(1);
    return t;
}

void tabBtn::setMaker(int tab) {
    auto* item = this->tab(tab);
    if (!item) return;
    maker_ = tab;
    // The marker sits over the tab, under its title.
    auto p = item->getPosition();
    marker_->setPosition(p.x, p.y);
    marker_->setVisible(true);
}

void tabBtn::tabFunCall(int tab) {
    setMaker(tab);
    // setMaker ignores a number outside the row: with 3 tabs, tabFunCall(5) leaves maker_ between
    // 1 and 3, so the action is skipped.
    if (tab != maker_) return;
    // Runs a copy, since the action may replace click_ or drop this object.
    auto run = click_;
    if (run) run(tab);
}
