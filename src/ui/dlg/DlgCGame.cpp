/*
 * Plays the raid's end banner and puts the revive question, both on views that initViews sets up
 * once after the layout is built. An offer's two callbacks wait in revive_ and end_ until answer
 * takes one and drops both. A banner's follow-up is not stored: it travels inside the banner's own
 * action sequence.
 */
#include "ui/dlg/DlgCGame.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgCGame::create() {
    auto dlg = std::make_unique<DlgCGame>();
    // See-through: the raid map stays in sight under the screen.
    if (dlg->buildFromLayout(kLayout, {0, 0, 0, 0})) dlg->initViews();
    return dlg;
}

DlgCGame::DlgCGame() {
    member(reviveButton);
    member(giveUpButton);
}

void DlgCGame::initViews() {
    const auto win = eng::Director::getInstance().getWinSize();
    banner = eng::Label::createWithTTF("", "宋体", 72);
    banner->enableOutline({40, 20, 10, 255}, 4);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(win.width / 2, win.height * 0.6f);
    banner->setVisible(false);
    view->addChild(banner, 2);

    offer = eng::ui::LayoutReader::find(_widget.get(), "offer", kLayout);
    reviveButton = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_revive", [this] { answer(true); });
    giveUpButton = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_giveup", [this] { answer(false); });
    if (!offer || !reviveButton || !giveUpButton) markLayoutBroken(kLayout);
}

void DlgCGame::showSelf() {
    if (!isShowing) GameUIManager::show_window(kName);
}

// Hides banner and offer so that the next show starts without either. The callback comes last
// because it may open this screen again, and hiding afterwards would undo that.
void DlgCGame::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    if (banner) banner->setVisible(false);
    if (offer) offer->setVisible(false);
    arg.call();
}

void DlgCGame::gameEndrunAction(int kind, std::function<void()> then) {
    showSelf();
    // The banner is null when the layout failed.
    if (!banner || !view->isRunning()) {
        // Nowhere to play it: the ending goes on at once.
        if (then) then();
        return;
    }
    banner->setString(kind == 1 ? "副本胜利" : "副本失败");
    banner->setTextColor(kind == 1 ? eng::Color4B(255, 214, 90, 255) : eng::Color4B(230, 70, 50, 255));
    // A banner still playing is dropped together with its `then`, so only the latest call's
    // follow-up runs, 1.5 s after its start.
    banner->stopAllActions();
    banner->setVisible(true);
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
    showSelf();
    if (offer) offer->setVisible(true);
}

void DlgCGame::answer(bool revive) {
    // A second tap, or one after onhide, finds the offer hidden and does nothing.
    if (!isOfferingRevive()) return;
    // Taken first: the answer may open a new offer.
    auto chosen = revive ? std::move(revive_) : std::move(end_);
    // A moved-from std::function has no defined content, so both are cleared by hand, which also
    // releases what the unchosen one captured.
    revive_ = nullptr;
    end_ = nullptr;
    offer->setVisible(false);
    if (chosen) chosen();
}
