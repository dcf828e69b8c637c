/*
 * Runs the weapon upgrade hall: three pages of three stats, each with its level, price and buy
 * button. initDlg wires the widgets once, and show refreshes them from UserManager, which holds
 * the lasting levels; the level member is a copy. A tap goes through onBuy to level_up, which
 * prices the step, asks the payment manager and redraws the page and the balance. Called with zero
 * steps, level_up just redraws, and both updateUI and a finished purchase use it so. Arrows,
 * slider and page swipes meet in changePoint, which keeps them on one page.
 */
#include "ui/dlg/DlgBattleHall.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"

namespace {

constexpr int kCoins = 1;
constexpr int kGems = 2;
// Weapon ids; the cannon, 3, is every weapon but these two.
constexpr int kMachineGun = 1, kRocket = 2;
// Gift packs the hall opens.
constexpr int kCapsPack = 2, kCoinPack = 5, kGemPack = 6;
// Player events of upgrades paid at once: 21 machine gun, 22 rocket, 23 cannon.
constexpr int kUpgradeEventBase = 20;

constexpr const char* kCoinIcon = "uix/common/icon_jinbi.png";
constexpr const char* kGemIcon = "uix/common/icon_baoshi.png";

// Caps and the level from which a stat is priced in gems, by weapon.
constexpr DlgBattleHall::Levels kCaps[3] = {{10, 10, 5}, {10, 10, 10}, {10, 10, 10}};
constexpr DlgBattleHall::Levels kGemFrom[3] = {{5, 5, 2}, {5, 5, 5}, {5, 5, 5}};
// Slider stops of pages 1 to 3.
constexpr int kSliderStops[3] = {18, 50, 84};

UserManager& user() { return UserManager::getInstance(); }

// Weapons other than 1 and 2 read the cannon's rating, so callers check the range themselves where
// it matters.
DlgBattleHall::Levels storedLevels(int weapon) {
    UserManager::Rating r;
    if (weapon == kMachineGun)
        r = user().getMachineGunRating();
    else if (weapon == kRocket)
        r = user().getRocketRating();
    else
        r = user().getConnonRating();
    return {std::get<0>(r), std::get<1>(r), std::get<2>(r)};
}

void storeLevels(int weapon, const DlgBattleHall::Levels& l) {
    if (weapon == kMachineGun)
        user().setMachineGunRating(l[0], l[1], l[2]);
    else if (weapon == kRocket)
        user().setRocketRating(l[0], l[1], l[2]);
    else
        user().setConnonRating(l[0], l[1], l[2]);
}

// A rating outside 1..cap (a broken save) is shown and priced as the nearest
// level the tables have.
int withinTable(int level, int cap) { return std::clamp(level, 1, cap); }

const GunConfig* gunOf(int weapon) {
    const GunConfig* gun = data_gunConfigs.find(weapon);
    if (!gun) cclog("DlgBattleHall: no weapon %d in the weapon table", weapon);
    return gun;
}

struct Price {
    int costType = kCoins;
    int amount = 0;
};

// The price of the level after `level`; coins below the gem threshold.
Price priceOf(const GunConfig& gun, int weapon, int stat, int level) {
    // The test uses the level held now, while the price is read at the level being bought. The
    // machine gun's third stat has its threshold at 2: from level 1 it costs
    // updatedollarArray.at(2) in coins, from level 2 undategold.at(3) in gems.
    if (level >= kGemFrom[weapon - 1][stat]) return {kGems, gun.undategold.at(level + 1)};
    return {kCoins, gun.updatedollarArray.at(level + 1)};
}

// Stat values at a level: damage, then speed/count/range, then
// penetration/cool-down.
double statValue(const GunConfig& gun, int weapon, int stat, int level) {
    // stat counts from 0 here, as in the level arrays, while onBuy and the widget names count from
    // 1.
    switch (stat) {
    case 0: return gun.damage + gun.updatedamage.at(level);
    case 1:
        if (weapon == kMachineGun) return gun.speed + gun.updatespeed * level;
        if (weapon == kRocket) return gun.quantum + gun.updatequantum * level;
        return gun.Range.at(1) + gun.updaterange.at(1) * level;
    default:
        if (weapon == kMachineGun) return gun.through + gun.updatethrough.at(level);
        return gun.cd + gun.updatecooldown * level;
    }
}

// Enough digits for the tables' steps (0.2), none of a double's noise.
std::string number(double v) {
    char buf[32];
    // Ten digits turn 0.1 + 0.2, held as 0.30000000000000004, into "0.3". A negative zero would
    // print as "-0" and is shown as "0".
    std::snprintf(buf, sizeof buf, "%.10g", v);
    std::string s = buf;
    return s == "-0" ? "0" : s;
}

void setLabel(eng::ui::Widget* w, const std::string& s) {
    // A null widget fails both casts, so a label absent from the layout is skipped quietly.
    if (auto* t = dynamic_cast<eng::ui::Text*>(w))
        t->setString(s);
    else if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w))
        b->setString(s);
}

eng::ui::Widget* child(eng::ui::Widget* panel, const std::string& name) {
    return panel ? eng::ui::LayoutReader::find(panel, name, DlgBattleHall::kLayout) : nullptr;
}

// The completion of a purchase, run at once when paid or later by the top-up
// pack: the stat goes one above the level it had at the tap (never below what
// is stored by then), and the hall's page shows it.
void raiseStat(int weapon, int stat, int levelAtTap) {
    // Levels are read afresh because a top-up may finish long after the tap. With 4 at the tap and
    // 4 still stored, max(4, 5) stores 5; if 6 is stored by then, it stays 6.
    DlgBattleHall::Levels levels = storedLevels(weapon);
    levels[stat] = std::max(levels[stat], levelAtTap + 1);
    storeLevels(weapon, levels);
    // The upgrade is stored before the hall is looked up, so it counts even when the hall is gone.
    // The zero steps make this call a redraw, not another purchase.
    if (auto* hall = GameUIManager::find<DlgBattleHall>("BattleHall")) hall->level_up(hall->pageOf(weapon), weapon, 0, 0, 0);
}

} // namespace

// Weapon numbers out of range get the nearest row: 0 gives the machine gun's caps, 9 the cannon's.
const DlgBattleHall::Levels& DlgBattleHall::caps(int weapon) { return kCaps[std::clamp(weapon, 1, 3) - 1]; }

std::unique_ptr<Dlgbase> DlgBattleHall::create() {
    auto dlg = std::make_unique<DlgBattleHall>();
    // The layout has to be built first, as initDlg finds its widgets under _widget and returns at
    // once without it.
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgBattleHall::DlgBattleHall() {
    member(btn_back);
    member(btn_buy_jinbi);
    member(btn_buy_baoshi);
    member(leftButton);
    member(rightButton);
    member(btn_sjlb);
    for (auto& page : buyButtons)
        for (auto& b : page) member(b);
}

eng::ui::Widget* DlgBattleHall::widget(const std::string& name) const {
    return _widget ? eng::ui::LayoutReader::find(_widget.get(), name, kLayout) : nullptr;
}

eng::ui::Widget* DlgBattleHall::pageOf(int weapon) const {
    // Null for an unknown weapon or an absent page view; child and refreshPage accept a null
    // panel.
    if (!pageView || weapon < 1 || weapon > 3) return nullptr;
    auto* page = eng::ui::LayoutReader::find(pageView, "Panel_" + std::to_string(weapon), kLayout);
    return child(page, "panel_mg");
}

void DlgBattleHall::initDlg() {
    if (!_widget) return;
    btn_back = ComponentUtil::createGUIbutton(widget("btn_back"), [] {
        GuideEvents::raise("back");
        GameSceneManager::getInstance().switchUI("BattleHall", "Menu");
    });

    pageView = PageView = dynamic_cast<eng::ui::PageView*>(widget("PageView"));
    gundon = dynamic_cast<eng::ui::Slider*>(widget("gundong"));
    setPageViewGundon();

    text_jinbi = widget("text_jinbi");
    text_baoshi = widget("text_baoshi");
    btn_buy_jinbi = ComponentUtil::createGUIbutton(widget("btn_buy_jinbi"),
                                                   [] { GameUIManager::setshow_window("gift", ScreenData{kCoinPack}); });
    btn_buy_baoshi = ComponentUtil::createGUIbutton(widget("btn_buy_baoshi"),
                                                    [] { GameUIManager::setshow_window("gift", ScreenData{kGemPack}); });

    // The arrows may ask for page 0 or 4; changePoint clamps the number.
    leftButton = ComponentUtil::createGUIbutton(widget("leftButton"), [this] { changePoint(pointIndex - 1); });
    rightButton = ComponentUtil::createGUIbutton(widget("rightButton"), [this] { changePoint(pointIndex + 1); });

    auto* sjlb = widget("btn_sjlb");
    btn_sjlb = ComponentUtil::createGUIbutton(sjlb, [] { GameUIManager::setshow_window("gift", ScreenData{kCapsPack}); });
    if (sjlb) {
        sjlb->setOpacity(0);
        // The button's own face is clear; the pack's picture and glow on it
        // keep their opacity.
        sjlb->setCascadeOpacityEnabled(false);
        // Without the animation file the button simply has no glow. The glow is added at order -1,
        // behind the button's other children.
        if (eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/NewAnimation")) {
            auto glow = eng::Armature::create("NewAnimation");
            glow->getAnimation()->play("2");
            glow->setAnchorPoint({0.2f, 0});
            glow->setScale(1.5f);
            sjlb->addChild(glow, -1);
        }
    }

    for (int k = 1; k <= 3; ++k) {
        auto* dot = widget("point" + std::to_string(k));
        points[static_cast<size_t>(k - 1)] = dot ? eng::ui::LayoutReader::find(dot, "point", kLayout) : nullptr;
    }
    // Comes after the arrows, dots and page view are set, since changePoint updates whichever of
    // them exist: page 1 hides the left arrow and lights the first dot.
    changePoint(1);

    for (auto& l : level) l = {1, 1, 1};
    for (int w = 0; w < 3; ++w) level_max[static_cast<size_t>(w)] = kCaps[w];

    for (int w = 1; w <= 3; ++w) {
        auto* panel = pageOf(w);
        for (int k = 1; k <= 3; ++k) {
            // w and k run from 1 to match the widget names and onBuy, hence the minus one for the
            // arrays. The lambda copies both, so each button keeps its own pair.
            buyButtons[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)] =
                ComponentUtil::createGUIbutton(child(panel, "buy" + std::to_string(k)), [this, w, k] { onBuy(w, k); });
        }
    }
}

void DlgBattleHall::show() {
    Dlgbase::show();
    // A hide in the middle of a turn leaves the pages between two; show the
    // page the dots name.
    if (pageView) pageView->setCurrentPageIndex(static_cast<size_t>(pointIndex - 1));
    if (gundon) gundon->setPercent(kSliderStops[pointIndex - 1]);
    // The stored levels and balance are drawn before the gift window may open.
    updateUI();
    offerPack();
}

void DlgBattleHall::offerPack() {
    auto& store = eng::KeyValueStore::shared();
    const auto locks = user().getGiftLock();
    // Pack 2 sits at index 1. A list too short to hold it, or an empty slot there, counts as not
    // bought.
    const bool capsPackBought = locks.size() >= kCapsPack && locks[kCapsPack - 1].value_or(0) == 1;
    // The hall's tutorial runs first; it clears the flag.
    if (capsPackBought || store.getBool(kFirstKey, true)) return;
    const int visits = MathUtils::clampToInt(store.getInt(kVisitKey, 0));
    // The old count is tested and then raised, so the offer comes at counts 0, 3 and 6: the first
    // visit, the fourth and the seventh. Visits that returned above are not counted.
    if (visits % 3 == 0) GameUIManager::setshow_window("gift", ScreenData{kCapsPack});
    store.setInt(kVisitKey, MathUtils::addClamped(visits, 1));
}

void DlgBattleHall::updateUI() {
    // Has to come before the loop below, which compares these copies with the caps. That loop
    // hides buttons and does not show them again.
    for (int w = 1; w <= 3; ++w) level[static_cast<size_t>(w - 1)] = storedLevels(w);
    for (size_t w = 0; w < 3; ++w) {
        for (size_t k = 0; k < 3; ++k) {
            auto& b = buyButtons[w][k];
            if (b && level[w][k] >= level_max[w][k]) b->button->setVisible(false);
        }
    }
    const auto locks = user().getGiftLock();
    const bool capsPackBought = locks.size() >= kCapsPack && locks[kCapsPack - 1].value_or(0) == 1;
    if (btn_sjlb) btn_sjlb->button->setVisible(!capsPackBought);
    for (int w = 1; w <= 3; ++w) level_up(pageOf(w), w, 0, 0, 0);
}

void DlgBattleHall::onBuy(int weapon, int stat) {
    if (weapon < 1 || weapon > 3 || stat < 1 || stat > 3) return;
    // A buy button is hidden in updateUI and not by the purchase itself, so one still on show
    // after the last upgrade is stopped here, before any payment.
    if (storedLevels(weapon)[static_cast<size_t>(stat - 1)] >= kCaps[weapon - 1][stat - 1]) return;
    // Each comparison passes 1 or 0, so exactly one step is set: stat 2 gives 0, 1, 0.
    level_up(pageOf(weapon), weapon, stat == 1, stat == 2, stat == 3);
}

DlgBattleHall::Levels DlgBattleHall::level_up(eng::ui::Widget* panel, int weapon, int d1, int d2, int d3) {
    Levels levels = storedLevels(weapon);
    // The arrays below are indexed by weapon - 1, so an unknown weapon must leave here; it gets
    // the cannon's levels back and nothing is drawn.
    if (weapon < 1 || weapon > 3) return levels;
    const int steps[3] = {d1, d2, d3};
    const Levels& caps = kCaps[weapon - 1];
    for (size_t k = 0; k < 3; ++k) {
        // A step counts when it is exactly 1, and the loop ends after the first such stat, so one
        // call buys at most one upgrade.
        if (steps[k] != 1) continue;
        const GunConfig* gun = gunOf(weapon);
        if (!gun) break;
        const int at = withinTable(levels[k], caps[k]);
        Price price;
        // A price the weapon table cannot give ends the purchase before any payment; the page and
        // balance below are still redrawn.
        try {
            price = priceOf(*gun, weapon, static_cast<int>(k), at);
        } catch (const ContentError& e) {
            cclog("DlgBattleHall: weapon %d sells nothing: %s", weapon, e.what());
            break;
        }
        const int stat = static_cast<int>(k);
        // Captures plain values and not the dialog, because the payment manager may run it later,
        // when this hall no longer exists.
        auto completion = [weapon, stat, at] { raiseStat(weapon, stat, at); };
        if (pvx::pay().payGameGold(price.costType, price.amount, completion)) {
            // A true result means the price was paid now, so the completion runs here. It comes
            // back into level_up through raiseStat with zero steps, which ends the nesting. The
            // counter and the player event below belong to this path alone.
            completion();
            auto& store = eng::KeyValueStore::shared();
            const char* key = kUpgradeKeys[weapon - 1];
            const int count = MathUtils::addClamped(MathUtils::clampToInt(store.getInt(key, 0)), 1);
            store.setInt(key, count);
            Telemetry::logPlayer(kUpgradeEventBase + weapon, count);
        }
        break;
    }
    // Reads the store again: the levels taken at the top are out of date once the completion has
    // run.
    refreshPage(panel, weapon, storedLevels(weapon));
    refreshBalance();
    return storedLevels(weapon);
}

// Needs weapon in 1..3, which level_up checks before calling. Besides drawing, it writes the
// levels back, so drawing a page also puts a broken rating right.
void DlgBattleHall::refreshPage(eng::ui::Widget* panel, int weapon, Levels levels) {
    const Levels& caps = kCaps[weapon - 1];
    for (size_t k = 0; k < 3; ++k) {
        auto* lv = child(panel, "lv" + std::to_string(k + 1));
        // For the machine gun's third stat, capped at 5, a stored 0 becomes 1 and a stored 9
        // becomes 5, shown as "MAX".
        levels[k] = withinTable(levels[k], caps[k]);
        setLabel(lv, levels[k] >= caps[k] ? "MAX" : std::to_string(levels[k]));
    }
    // Done before the checks for the weapon's table row and the panel, so the stored rating and
    // the copy agree even when nothing can be drawn.
    storeLevels(weapon, levels);
    level[static_cast<size_t>(weapon - 1)] = levels;

    const GunConfig* gun = gunOf(weapon);
    if (!gun || !panel) return;
    try {
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            const int at = levels[static_cast<size_t>(k)];
            // Read before this stat's labels are touched: if the tables throw here, the stats
            // already drawn keep their new texts and the rest keep their old ones.
            const Price price = priceOf(*gun, weapon, k, at);
            setLabel(child(panel, "jinbi" + n), std::to_string(price.amount));
            if (auto* icon = dynamic_cast<eng::ui::ImageView*>(child(panel, "icon" + n)))
                icon->loadTexture(price.costType == kGems ? kGemIcon : kCoinIcon);
            const double now = statValue(*gun, weapon, k, at);
            // The gain is the difference between two levels, so the base value cancels out: a
            // speed growing by 0.2 a level shows "+0.2" at any level.
            const double gain = statValue(*gun, weapon, k, at + 1) - now;
            setLabel(child(panel, "cur" + n), number(now));
            // A cool-down falls as it improves: its gain is shown as it is.
            const bool coolDown = k == 2 && weapon != kMachineGun;
            // A falling value brings its own minus sign; a plus in front would give "+-0.5".
            setLabel(child(panel, "next" + n), coolDown ? number(gain) : "+" + number(gain));
        }
    } catch (const ContentError& e) {
        cclog("DlgBattleHall: weapon %d page left unfinished: %s", weapon, e.what());
    }
}

void DlgBattleHall::refreshBalance() {
    setLabel(text_jinbi, std::to_string(user().getGold()));
    setLabel(text_baoshi, std::to_string(user().getMineral()));
}

// The meeting point of arrows, slider and finished turns. pointIndex is set at once, ahead of the
// scrolling, so show can return to the chosen page if the hall was hidden during a turn.
void DlgBattleHall::changePoint(int k) {
    k = std::clamp(k, 1, 3);
    pointIndex = k;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i]) points[i]->setVisible(static_cast<int>(i) + 1 == k);
    if (leftButton) leftButton->button->setVisible(k != 1);
    if (rightButton) rightButton->button->setVisible(k != 3);
    // Pages count from 0 in the view and from 1 here. The check below also scrolls when the index
    // already matches but a turn is under way, as that turn may be heading elsewhere.
    const auto page = static_cast<size_t>(k - 1);
    // A finished turn to this page calls here too: no second turn to it.
    if (pageView && (pageView->getCurrentPageIndex() != page || pageView->isTurning())) pageView->scrollToPage(page);
}

void DlgBattleHall::setPageViewGundon() {
    if (pageView) {
        pageView->setCustomScrollThreshold(10);
        pageView->addEventListener([this](eng::ui::PageView* view, eng::ui::PageView::EventType type) {
            // A turn sets the slider and calls changePoint, which finds the page already current
            // and starts no new turn, so the two do not chase each other.
            if (type != eng::ui::PageView::EventType::TURNING) return;
            const int page = static_cast<int>(view->getCurrentPageIndex()) + 1;
            if (page < 1 || page > 3) return;
            if (gundon) gundon->setPercent(kSliderStops[page - 1]);
            changePoint(page);
        });
    }
    if (gundon) {
        gundon->setPercent(kSliderStops[0]);
        gundon->addEventListener([this](eng::ui::Slider* slider, eng::ui::Slider::EventType type) {
            if (type != eng::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
            const int value = slider->getPercent();
            // Values up to 40 choose page 1, 41 to 61 page 2 and 62 upwards page 3. The slider
            // then snaps to that page's stop: released at 45, it jumps to 50 and page 2 opens.
            const int page = value <= 40 ? 1 : value < 62 ? 2 : 3;
            slider->setPercent(kSliderStops[page - 1]);
            changePoint(page);
        });
    }
}
