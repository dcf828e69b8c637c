/*
 * Hands out one reward a day from a nine-slot board and remembers how far the player has come.
 * Cinit fills in the amounts and pictures once, while show reads the stored claim count into
 * getNum at each opening and decides whether the claim button appears. onbtnOK builds on that
 * getNum, so it relies on show having run. Claiming and closing both end in offerDeluxePack and a
 * hide, but only a claim writes to the user data.
 */
#include "ui/dlg/DlgEveryday.h"

#include <string>

#include "config/PopupConfig.h"
#include "engine/Console.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "utils/Calendar.h"
#include "utils/MathUtils.h"

namespace {

// Item kinds on the board.
constexpr int kCoins = 2;
constexpr int kGems = 3;
constexpr int kThunder = 4;
constexpr int kAirRaid = 5;

constexpr const char* kThunderImage = "uix/Readystrike/btn_buy_luolei.png";
constexpr const char* kAirRaidImage = "uix/Readystrike/btn_buy_kongxi.png";

void setLabel(eng::ui::Widget* w, const std::string& s) {
    if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) {
        b->setString(s);
    } else if (auto* t = dynamic_cast<eng::ui::Text*>(w)) {
        t->setString(s);
    }
}

eng::ui::Widget* child(eng::ui::Widget* parent, const std::string& name) {
    return parent ? eng::ui::LayoutReader::find(parent, name, DlgEveryday::kLayout) : nullptr;
}

} // namespace

// Checks from the outside in: the board must exist and hold lists, the slot must lie inside both
// the kinds and the amounts, and only then is the single amount looked at. The slot is 1-based, so
// 0 is refused like any number past the end.
std::optional<DlgEveryday::Reward> DlgEveryday::reward(int slot) {
    const PopupConfig* board = data_popupConfigs.find(kBoardPack);
    if (!board || !board->item.isLists()) {
        cclog("evenry: pack %d holds no board of rewards", kBoardPack);
        return std::nullopt;
    }
    const PopupContents& item = board->item;
    if (slot < 1 || slot > item.size() || slot > item.amounts().size()) {
        cclog("evenry: the board has no slot %d", slot);
        return std::nullopt;
    }
    if (item.amount(slot).isList()) {
        cclog("evenry: slot %d of the board holds a list, not an amount", slot);
        return std::nullopt;
    }
    return Reward{item.kind(slot), item.amount(slot).number()};
}

std::unique_ptr<Dlgbase> DlgEveryday::create() {
    auto dlg = std::make_unique<DlgEveryday>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->Cinit();
    return dlg;
}

DlgEveryday::DlgEveryday() {
    uid = 2;
    member(btnhides);
    member(btnOK);
}

eng::ui::Widget* DlgEveryday::slot(int k) const {
    return k >= 1 && k <= kSlots ? slots_[static_cast<size_t>(k - 1)] : nullptr;
}

void DlgEveryday::Cinit() {
    if (!_widget) return;
    btnhides = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_6", [this] { onClose(); });
    btnOK = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_8", [this] { onbtnOK(); });
    imgGift = eng::ui::LayoutReader::find(_widget.get(), "Image_7", kLayout);
    for (int k = 1; k <= kSlots; ++k) {
        eng::ui::Widget* s = child(imgGift, "Image_26_" + std::to_string(k));
        slots_[static_cast<size_t>(k - 1)] = s;
        const auto r = reward(k);
        // A slot with no widget or no readable reward keeps whatever the layout shows there.
        if (!s || !r) continue;
        setLabel(child(s, "BitmapLabel_28"), "X" + std::to_string(r->amount));
        // Coins and gems keep the layout's pictures.
        if (auto* image = dynamic_cast<eng::ui::ImageView*>(s)) {
            if (r->kind == kThunder) image->loadTexture(kThunderImage);
            if (r->kind == kAirRaid) image->loadTexture(kAirRaidImage);
        }
    }
}

void DlgEveryday::show() {
    Dlgbase::show();
    auto& user = UserManager::getInstance();
    // A stored 4 gives getNum 4: slots 1 to 4 are ticked and slot 5 is next. A stored 9 gives 0
    // without a console line, while 12 or -1 also gives 0 but is logged.
    const int stored = user.getGiftDay();
    if (stored < 0 || stored > kSlots) cclog("evenry: giftday %d is no count of claims; the board starts afresh", stored);
    // A full board starts a new cycle; the stored 9 stays until the next claim.
    getNum = stored >= 0 && stored < kSlots ? stored : 0;

    // The test is for a different day, not a later one, because the day of the year falls back at
    // New Year: a claim on day 365 still leaves day 1 due.
    const bool due = user.getDaily() != Calendar::dayOfYear();
    if (btnOK) btnOK->button->setVisible(due && reward(getNum + 1).has_value());
    for (int k = 1; k <= kSlots; ++k) setTick(k, k <= getNum);
}

void DlgEveryday::setTick(int k, bool on) const {
    if (auto* tick = slot(k) ? eng::ui::LayoutReader::seekWidgetByName(slot(k), "Image_22") : nullptr)
        tick->setVisible(on);
}

void DlgEveryday::grant(const Reward& r) const {
    auto& user = UserManager::getInstance();
    // The purse numbers passed to addGameGold differ from the item kinds: kind 2 goes to purse 1
    // and kind 3 to purse 2. Charges are added with a clamped sum.
    switch (r.kind) {
    case kCoins: pvx::pay().addGameGold(1, r.amount); break;
    case kGems: pvx::pay().addGameGold(2, r.amount); break;
    case kThunder: user.setLLCount(MathUtils::addClamped(user.getLLCount(), r.amount)); break;
    default: user.setHZCount(MathUtils::addClamped(user.getHZCount(), r.amount)); break;
    }
}

void DlgEveryday::onbtnOK() {
    const int next = getNum + 1;
    const auto r = reward(next);
    // Leaving here comes before any write, so an unreadable slot costs the player neither a day
    // nor a place in the cycle.
    if (!r) return;
    auto& user = UserManager::getInstance();
    getNum = next;
    user.setGiftDay(getNum);
    grant(*r);
    user.setEveryDayCount(MathUtils::addClamped(user.getEveryDayCount(), 1));

    if (btnOK) btnOK->button->setVisible(false);
    setTick(getNum, true);
    offerDeluxePack();
    GameUIManager::hide_window("evenry");
    user.setDaily(Calendar::dayOfYear());
    // The menu's daily button goes once the day is claimed.
    if (Dlgbase* menu = GameUIManager::find_window("Menu"); menu && menu->hasUpdateUI()) menu->updateUI();
}

// Closing leaves the stored day and count alone, so a due reward can still be claimed at the next
// opening.
void DlgEveryday::onClose() {
    offerDeluxePack();
    GameUIManager::hide_window("evenry");
}

void DlgEveryday::offerDeluxePack() const {
    if (data) return;
    const auto locks = UserManager::getInstance().getGiftLock();
    // Pack 4 is entry 3 of the list; a list with fewer than four entries, or an empty entry,
    // counts as not granted.
    const bool granted = locks.size() >= kDeluxePack && locks[kDeluxePack - 1].value_or(0) != 0;
    if (!granted) GameUIManager::setshow_window("gift", ScreenData{kDeluxePack});
}
