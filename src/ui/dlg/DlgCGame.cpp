#include "ui/dlg/DlgCGame.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"

std::unique_ptr<Dlgbase> DlgCGame::create() { return std::make_unique<DlgCGame>(); }

DlgCGame::DlgCGame() {
    const auto win = eng::Director::getInstance().getWinSize();
    // A see-through screen over the raid map: it takes no touches.
    auto layer = eng::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    view = layer;
    banner = eng::Label::createWithTTF("", "宋体", 64);
    banner->enableOutline({40, 20, 10, 255}, 3);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(win.width / 2, win.height * 0.6f);
    banner->setVisible(false);
    view->addChild(banner, 2);
    offer = eng::Label::createWithTTF("复活继续战斗？", "宋体", 40);
    offer->enableOutline({0, 0, 0, 255}, 2);
    offer->setAnchorPoint({0.5f, 0.5f});
    offer->setPosition(win.width / 2, win.height * 0.45f);
    offer->setVisible(false);
    view->addChild(offer, 2);
}

void DlgCGame::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    banner->setVisible(false);
    offer->setVisible(false);
    arg.call();
}

void DlgCGame::gameEndrunAction(int kind, std::function<void()> then) {
    banner->setString(kind == 1 ? "副本胜利" : "副本失败");
    banner->setTextColor(kind == 1 ? eng::Color4B(255, 214, 90, 255) : eng::Color4B(230, 70, 50, 255));
    banner->stopAllActions();
    banner->setVisible(true);
    if (!view->isRunning()) {
        if (then) then();
        return;
    }
    banner->setScale(0.2f);
    banner->runAction(eng::Sequence::create(eng::ScaleTo::create(kGrowSeconds, 1.0f),
                                            eng::DelayTime::create(kHoldSeconds),
                                            eng::CallFunc::create([then] {
                                                if (then) then();
                                            })));
}

void DlgCGame::isResurgence(std::function<void()> revive, std::function<void()> end) {
    revive_ = std::move(revive);
    end_ = std::move(end);
    offer->setVisible(true);
}

bool DlgCGame::answerRevive(bool revive) {
    if (!revive_ && !end_) return false;
    // Taken first: the answer may open a new offer.
    auto chosen = revive ? std::move(revive_) : std::move(end_);
    revive_ = nullptr;
    end_ = nullptr;
    offer->setVisible(false);
    if (chosen) chosen();
    return true;
}
