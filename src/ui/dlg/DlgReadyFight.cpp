/*
 * Runs the screen before a battle, where charges and one-off buffs are bought with coins or gems
 * and the fight is started. initDlg finds the widgets once; show fills in names, prices and bought
 * states, and updateUI rewrites the amounts. A tap on a buy button goes through onBuys, which
 * turns the button into a buy id, looks up its price and leaves the payment to pvx::pay, with
 * grantBuy as the step that hands over the goods. The user's profile holds the stock and buff
 * flags, so show can rebuild the screen from it.
 */
#include "ui/dlg/DlgReadyFight.h"

#include <string>

#include "config/ItemConfig.h"
#include "engine/Armature.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"

namespace {

// The tags must match the numbers in the layout; byTag logs one it cannot find.
constexpr int kTagClose = 6394;
constexpr int kTagAirStock = 7194, kTagAirName = 7196, kTagAirPrice = 7144, kTagAirIcon = 7143;
constexpr int kTagThunderStock = 7195, kTagThunderName = 7197, kTagThunderPrice = 6401, kTagThunderIcon = 6400;
constexpr int kTagAirBuy = 7142, kTagThunderBuy = 6399;
constexpr int kTagCoins = 7188, kTagGems = 7191;
constexpr int kTagStart = 7193, kTagCoinPack = 7189, kTagGemPack = 7192, kTagPack9 = 10541;
// A buy id is the button's place in buyButtons plus one. Ids 1 to 4 are the buffs, so the charges
// take slots 4 and 5.
constexpr int kBuyAirRaid = 5, kBuyThunder = 6;
constexpr const char* kCoinIcon = "uix/common/icon_jinbi.png";
constexpr const char* kGemIcon = "uix/common/icon_baoshi.png";

struct Price {
    // Kept as the item table gives it, because the payment call needs it as well as the icon.
    int costType = 0;
    int amount = 0;
};

// Coins when the cost type is 1, gems for any other type.
Price priceOf(const ItemConfig& item) {
    // A cost type of 1 with dollar 200 gives {1, 200}; a cost type of 2 with gold 30 gives {2,
    // 30}.
    return {item.costtype, item.costtype == 1 ? item.dollar : item.gold};
}

const ItemConfig* itemOf(int id) {
    // Callers have to check for null; they skip the row or the purchase when the item is missing.
    const ItemConfig* item = data_itemConfigs.find(id);
    if (!item) cclog("readyfight: no item %d in the item table", id);
    return item;
}

// The buy button's id maps to the item it sells: the air raid is item 6 and
// the thunder strike item 5.
int itemForBuy(int buyId) {
    if (buyId == kBuyAirRaid) return 6;
    if (buyId == kBuyThunder) return 5;
    // Buff ids are their own item ids; only the two charges are crossed.
    return buyId;
}

void setLabel(eng::ui::Widget* w, const std::string& s) {
    // The layout may use either text class. A null widget fails both casts, so a label missing
    // from the layout is skipped quietly.
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) {
        t->setString(s);
    } else if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) {
        b->setString(s);
    }
}

void setIcon(eng::ui::Widget* w, int costType) {
    if (auto* img = dynamic_cast<eng::ui::ImageView*>(w)) img->loadTexture(costType == 1 ? kCoinIcon : kGemIcon);
}

eng::ui::Widget* child(eng::ui::Widget* root, const std::string& name) {
    return root ? eng::ui::LayoutReader::seekWidgetByName(root, name) : nullptr;
}

// Runs on the end of a touch only; a plain touch button has no sound or press action.
void onRelease(eng::ui::Widget* button, std::function<void()> fn) {
    if (!button) return;
    button->setTouchEnabled(true);
    // The function is moved into the listener, so it may outlive the call that registered it.
    button->addTouchEventListener([fn = std::move(fn)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::ENDED) fn();
    });
}

// The purchase itself, run once the price is paid (at once, or later by the
// top-up pack). It looks the screen up again, so a pending purchase never
// holds on to it.
void grantBuy(int buyId) {
    auto& user = UserManager::getInstance();
    if (buyId == kBuyAirRaid) {
        // Two counters rise together: the stock this screen displays and a second count for the
        // purchase.
        user.setHZCount(MathUtils::addClamped(user.getHZCount(), 1));
        user.setBugKXCount(MathUtils::addClamped(user.getBugKXCount(), 1));
        return;
    }
    if (buyId == kBuyThunder) {
        user.setLLCount(MathUtils::addClamped(user.getLLCount(), 1));
        user.setBugLLCount(MathUtils::addClamped(user.getBugLLCount(), 1));
        return;
    }
    // Only buff ids 1 to 4 get this far. The button is hidden at once because updateUI does not
    // touch it; without the screen, the flag below does the job at the next show.
    if (auto* dlg = GameUIManager::find<DlgReadyFight>("readyfight")) {
        if (auto* button = dlg->buyButtons[static_cast<size_t>(buyId - 1)]) button->setVisible(false);
    }
    auto buffs = user.getBuffPro();
    // A shorter list is filled up with zeros, so the index below stays in range.
    if (buffs.size() < 4) buffs.resize(4, 0);
    // show looks for this 1: buy id 3 sets entry 2, and the third row then comes up without its
    // button.
    buffs[static_cast<size_t>(buyId - 1)] = 1;
    user.setBuffPro(buffs);
    switch (buyId) {
    case 1: user.setBugBuff1Count(MathUtils::addClamped(user.getBugBuff1Count(), 1)); break;
    case 2: user.setBugBuff2Count(MathUtils::addClamped(user.getBugBuff2Count(), 1)); break;
    case 3: user.setBugBuff3Count(MathUtils::addClamped(user.getBugBuff3Count(), 1)); break;
    // Buy id 4 lands here.
    default: user.setBugBuff4Count(MathUtils::addClamped(user.getBugBuff4Count(), 1)); break;
    }
}

}  // namespace

std::unique_ptr<Dlgbase> DlgReadyFight::create() {
    auto dlg = std::make_unique<DlgReadyFight>();
    // The layout has to be built first, since initDlg searches the widget tree it produces.
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgReadyFight::DlgReadyFight() {
    // The slots are registered here and assigned later, in initDlg.
    member(btnhide);
    member(btnStart);
    member(buygift);
}

eng::ui::Widget* DlgReadyFight::byTag(int tag) const {
    auto* w = _widget ? eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), tag) : nullptr;
    if (!w) cclog("layout %s: no widget tagged %d", kLayout, tag);
    return w;
}

void DlgReadyFight::initDlg() {
    // Without a layout nothing is looked up, which is why show tests the buttons before using
    // them.
    if (!_widget) return;
    btnhide = ComponentUtil::createGUIbutton(byTag(kTagClose), [this] { onhides(); });

    labAirmout = byTag(kTagAirStock);
    labAirName = byTag(kTagAirName);
    labAirBuy = byTag(kTagAirPrice);
    imgAirBuyType = byTag(kTagAirIcon);
    labShangmout = byTag(kTagThunderStock);
    labShangname = byTag(kTagThunderName);
    labShangtype = byTag(kTagThunderPrice);
    imgShangbuy = byTag(kTagThunderIcon);
    labplayMoney = byTag(kTagCoins);
    labplayZu = byTag(kTagGems);

    buyButtons[kBuyAirRaid - 1] = byTag(kTagAirBuy);
    buyButtons[kBuyThunder - 1] = byTag(kTagThunderBuy);
    for (size_t i = 0; i < ProT.size(); ++i) {
        // One index ties a buff together: i = 2 is "Image_110_2", buy id 3, item 3 and buff flag
        // 2. The button is searched inside its own row because the rows share its name.
        ProT[i] = eng::ui::LayoutReader::find(_widget.get(), "Image_110_" + std::to_string(i), kLayout);
        buyButtons[i] = ProT[i] ? eng::ui::LayoutReader::find(ProT[i], "Button_102_0", kLayout) : nullptr;
    }
    for (auto* button : buyButtons) {
        if (!button) continue;
        button->setTouchEnabled(true);
        // All buy buttons share one handler, which tells them apart by pointer.
        button->addTouchEventListener(
            [this](eng::ui::Widget* w, eng::ui::TouchEventType type) { onBuys(w, type); });
    }

    onRelease(byTag(kTagCoinPack), [] { GameUIManager::setshow_window("gift", ScreenData{5}); });
    onRelease(byTag(kTagGemPack), [] { GameUIManager::setshow_window("gift", ScreenData{6}); });

    btnStart = ComponentUtil::createGUIbutton(byTag(kTagStart), [this] { GoFight(); });

    auto* shineButton = eng::ui::LayoutReader::find(_widget.get(), "Button_157", kLayout);
    // The star parts are nested, so each search runs only when its parent was found.
    bg_star = shineButton ? eng::ui::LayoutReader::find(shineButton, "bg_star", kLayout) : nullptr;
    auto* duang = shineButton ? eng::ui::LayoutReader::find(shineButton, "duang", kLayout) : nullptr;
    bg_star2 = duang ? eng::ui::LayoutReader::find(duang, "bg_star2", kLayout) : nullptr;

    auto* pack9 = byTag(kTagPack9);
    buygift = ComponentUtil::createGUIbutton(pack9, [] { GameUIManager::setshow_window("gift", ScreenData{9}); });
    ComponentUtil::addButtonGlow(pack9, "9", {0.2f, 0.2f}, 1.5f);
}

void DlgReadyFight::show() {
    Dlgbase::show();
    offerPack();

    auto& user = UserManager::getInstance();
    setLabel(labAirmout, std::to_string(user.getHZCount()));
    setLabel(labShangmout, std::to_string(user.getLLCount()));

    struct ChargeRow {
        int item;
        eng::ui::Widget *name, *price, *icon;
    };
    // Pairs each charge with its widgets by item id, not buy id: 6 is the air raid and 5 the
    // thunder strike.
    for (const ChargeRow& row : {ChargeRow{6, labAirName, labAirBuy, imgAirBuyType},
                                 ChargeRow{5, labShangname, labShangtype, imgShangbuy}}) {
        const ItemConfig* item = itemOf(row.item);
        if (!item) continue;
        const Price price = priceOf(*item);
        setLabel(row.name, item->name);
        setIcon(row.icon, price.costType);
        setLabel(row.price, std::to_string(price.amount));
    }

    const auto buffs = user.getBuffPro();
    for (size_t i = 0; i < ProT.size(); ++i) {
        // A missing or empty entry counts as not bought. Visibility is set both ways, so a button
        // hidden earlier returns once its flag is no longer 1.
        const bool bought = i < buffs.size() && buffs[i].value_or(0) == 1;
        if (buyButtons[i]) buyButtons[i]->setVisible(!bought);
        const ItemConfig* item = itemOf(static_cast<int>(i) + 1);
        if (!item || !ProT[i]) continue;
        const Price price = priceOf(*item);
        setLabel(child(ProT[i], "Label_113"), item->name);
        setLabel(child(ProT[i], "Label_114"), item->effect);
        setIcon(child(ProT[i], "Image_103"), price.costType);
        setLabel(child(ProT[i], "BitmapLabel_104"), std::to_string(price.amount));
    }

    // Fills in the coins and gems, which the code above leaves out.
    updateUI();

    // The command button opens the screen for buying only.
    const int mode = data.isList() ? data.intAt(1) : data.asInt();
    // Mode 1 shows the gift button in place of the start button; any other mode does the reverse.
    if (btnStart) btnStart->button->setVisible(mode != 1);
    if (buygift) buygift->button->setVisible(mode == 1);

    startShine();
}

void DlgReadyFight::offerPack() {
    // An absent flag reads as true, so nothing is offered until it has been stored as false.
    auto& store = eng::KeyValueStore::shared();
    // The screen's tutorial runs first; it clears the flag.
    if (store.getBool(kFirstKey, true)) return;
    auto& user = UserManager::getInstance();
    const auto locks = user.getGiftLock();
    // Pack 4 is entry 3; a shorter list or an empty entry means it is not bought.
    const bool pack4Bought = locks.size() >= 4 && locks[3].value_or(0) != 0;
    const int days = user.getDays();
    if (!pack4Bought) {
        GameUIManager::setshow_window("gift", ScreenData{4});
        // Stores the day from which pack 9 may be offered. Pack 4 itself does not wait for it and
        // comes up at each show until bought.
        store.setInt(kCountKey, MathUtils::addClamped(days, 3));
    } else if (store.getInt(kCountKey, 0) <= days) {
        GameUIManager::setshow_window("gift", ScreenData{9});
        store.setInt(kCountKey, MathUtils::addClamped(days, 3));
    }
}

void DlgReadyFight::startShine() { ComponentUtil::startShine(bg_star, bg_star2); }

void DlgReadyFight::updateUI() {
    // Only amounts that a purchase can change are rewritten here; names, prices and buff buttons
    // are left to show.
    auto& user = UserManager::getInstance();
    setLabel(labAirmout, std::to_string(user.getHZCount()));
    setLabel(labShangmout, std::to_string(user.getLLCount()));
    setLabel(labplayMoney, std::to_string(user.getGold()));
    setLabel(labplayZu, std::to_string(user.getMineral()));
}

void DlgReadyFight::onBuys(eng::ui::Widget* button, eng::ui::TouchEventType event) {
    if (event != eng::ui::TouchEventType::ENDED) return;
    // Zero stands for no match, since real ids start at 1.
    int buyId = 0;
    for (size_t i = 0; i < buyButtons.size(); ++i) {
        if (button && buyButtons[i] == button) buyId = static_cast<int>(i) + 1;
    }
    if (buyId == 0) {
        cclog("readyfight: not a buy button");
        return;
    }
    // The thunder button sits in slot 5, so its buy id is 6, its price comes from item 5, and
    // grantBuy(6) adds the charge.
    if (const ItemConfig* item = itemOf(itemForBuy(buyId))) {
        const Price price = priceOf(*item);
        // Captures the id alone and not this, because the payment may run it after the screen has
        // gone.
        auto grant = [buyId] { grantBuy(buyId); };
        // True means the price was paid now, so the goods are granted here. On false nothing may
        // be granted, as the payment call already holds the function.
        if (pvx::pay().payGameGold(price.costType, price.amount, grant)) grant();
    }
    updateUI();
}

void DlgReadyFight::GoFight() { GameSceneManager::getInstance().switchUI("readyfight", "Fight"); }

void DlgReadyFight::onhides() {
    // Hidden by itself, not through the registry: no "hw_" event for it.
    Dlgbase::onhide();
    // The menu is shown only after this screen has been hidden.
    GameUIManager::show_window("Menu");
}
