/*
 * Shows the two balances and turns button presses into credits or window changes. initDlg binds
 * the buttons once, and updateUI then redraws from the profile on show and after a purchase.
 */
#include "ui/dlg/DlgShop.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

namespace {

// Layout labels may be of either text class; null or another widget type is ignored.
void setLabel(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) {
        t->setString(s);
    } else if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) {
        b->setString(s);
    }
}

} // namespace

std::unique_ptr<Dlgbase> DlgShop::create() {
    auto dlg = std::make_unique<DlgShop>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgShop::DlgShop() {
    member(btn_back);
    member(gift);
    for (auto& slot : buys) member(slot);
}

eng::ui::Widget* DlgShop::widget(const std::string& name) const {
    return _widget ? eng::ui::LayoutReader::find(_widget.get(), name, kLayout) : nullptr;
}

void DlgShop::initDlg() {
    if (!_widget) return;
    btn_back = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_back", [this] { btnListener("btn_back"); });
    text_jinbi = widget("text_jinbi");
    text_baoshi = widget("text_baoshi");

    for (size_t i = 0; i < kPacks.size(); ++i) {
        eng::ui::Widget* card = widget(kPacks[i].card);
        // A missing card leaves its slot in buys empty, so the later slots still match kPacks.
        if (!card) continue;
        // The search starts at the card because each card names its button "buy"; i is captured by
        // value, as the loop has ended before a press.
        buys[i] = ComponentUtil::createGUIbutton(card, kLayout, "buy", [this, i] { onBuy(i); });
    }

    gift = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "gift", [this] { btnListener("gift"); });
    if (gift) giftShine = ComponentUtil::addButtonGlow(gift->button, std::to_string(kHeroPack), {0.2f, 0.2f}, 1.5f);
}

void DlgShop::show() {
    Dlgbase::show();
    updateUI();
}

void DlgShop::updateUI() {
    auto& user = UserManager::getInstance();
    setLabel(text_jinbi, std::to_string(user.getGold()));
    setLabel(text_baoshi, std::to_string(user.getMineral()));
    if (gift) {
        const auto locks = user.getGiftLock();
        // Pack 8 sits at index 7. A shorter list or an empty entry counts as not granted, which
        // keeps the button visible.
        const bool granted = locks.size() >= kHeroPack && locks[kHeroPack - 1].value_or(0) == 1;
        gift->button->setVisible(!granted);
    }
}

void DlgShop::btnListener(const std::string& button) {
    if (button == "btn_back") {
        GameSceneManager::getInstance().switchUI("Shop", "Menu");
    } else if (button == "gift") {
        GameUIManager::setshow_window("gift", ScreenData{kHeroPack});
    }
}

void DlgShop::onBuy(size_t card) {
    if (card >= kPacks.size()) return;
    // Card 3, for example, credits 200 of kind 2.
    pvx::pay().addGameGold(kPacks[card].kind, kPacks[card].amount);
    updateUI();
}
