/*
 * Shows one pack, takes its price and hands out its contents. The confirm button leads through
 * onbtnOK(), which settles the payment, to grant(), which adds the contents, marks the pack as
 * bought, completes a waiting purchase, refreshes other screens and hides the popup. The close
 * button leads to onClose(), where the revive pack and the battle's big-move pack have effects of
 * their own. The pack and its extra live in `data`, which onhide() empties, so the button handlers
 * copy both before doing anything that may replace or clear them.
 */
#include "ui/dlg/DlgGift.h"

#include <optional>

#include "config/PopupConfig.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/DlgReadyFight.h"
#include "utils/MathUtils.h"

namespace {

// Item kinds of a pack's contents.
constexpr int kSurvivors = 1;
constexpr int kCoins = 2;
constexpr int kGems = 3;
constexpr int kThunder = 4;
constexpr int kAirRaid = 5;

// Packs treated specially: 7 when it is declined, 4 for the stored count it raises, and 9 both
// when declined and when the battle screen is refreshed.
constexpr int kRevivePack = 7;
constexpr int kDeluxePack = 4;
constexpr int kBigMovePack = 9;
// Positions of the stored "GiftLock" list, one per pack.
constexpr size_t kPackPositions = 9;

const eng::Vec2 kPackShowAt{320, 600};
constexpr float kPackShowScale = 1.5f;
const eng::Vec2 kPointerAt{350, 230};

// Telemetry ids of the packs that have one.
std::optional<int> packUid(int pack) {
    switch (pack) {
    case 2: return 16;
    case 3: return 14;
    case 4: return 13;
    case 7: return 15;
    case 8: return 11;
    case 9: return 12;
    default: return std::nullopt;
    }
}

// Sets position `pos` (from 1) of a stored flag list to 1, growing it with 0s.
UserManager::Chart withFlag(UserManager::Chart chart, int pos) {
    if (pos < 1) return chart;
    // {1, 0} with position 4 becomes {1, 0, 0, 1}. A position below 1 leaves the list as it was,
    // and a flag already set stays set.
    if (static_cast<size_t>(pos) > chart.size()) chart.resize(static_cast<size_t>(pos), 0);
    chart[static_cast<size_t>(pos - 1)] = 1;
    return chart;
}

} // namespace

std::unique_ptr<Dlgbase> DlgGift::create() {
    auto dlg = std::make_unique<DlgGift>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->Cinit();
    return dlg;
}

DlgGift::DlgGift() {
    member(btnhides);
    member(btnOK);
}

// Needs the layout built first, as create() does. Without a root widget the buttons, panel and
// animation stay null, which show() and grant() allow for.
void DlgGift::Cinit() {
    if (!_widget) return;
    auto find = [this](const std::string& name) { return eng::ui::LayoutReader::find(_widget.get(), name, kLayout); };
    btnhides = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_6", [this] { onClose(); });
    btnOK = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_8", [this] { onbtnOK(); });
    for (int i = 0; i < 3; ++i)
        if (auto* label = find("Label_7_" + std::to_string(i))) label->setVisible(i == 0);
    if (auto* ok = dynamic_cast<eng::ui::Button*>(btnOK ? btnOK->button : nullptr))
        ok->loadTextureNormal("uix/gift/btn_lin" + std::to_string(1) + ".png");
    bg_star = find("bg_star");
    bg_star2 = find("bg_star2");
    pan = find("Panel_96");

    auto& armatures = eng::ArmatureDataManager::getInstance();
    armatures.addArmatureFileInfo("uix/Armature/NewAnimation");
    // The armature file must be loaded before the armature is created from it. If the panel or the
    // file is missing, `packAnimation` stays null and the popup opens without it.
    if (pan && armatures.addArmatureFileInfo("uix/Armature/123456")) {
        packAnimation = eng::Armature::create("123456");
        packAnimation->setPosition(kPackShowAt);
        packAnimation->setScale(kPackShowScale);
        pan->addChild(packAnimation, 1);
    }
    if (view) {
        pointer = eng::Sprite::create("uix/ico_shouzhi1.png");
        pointer->setPosition(kPointerAt);
        pointer->setVisible(false);
        view->addChild(pointer);
    }
}

void DlgGift::show() {
    Dlgbase::show();
    const int pack = data.intAt(1);
    if (pan) {
        // The window is reused between packs, so actions left from the last opening are stopped
        // and the panel is brought back to size 0 before it springs open.
        pan->stopAllActions();
        pan->setScale(0);
    }
    // Rewinds only if a clip has been played before; at the first opening there is no current
    // clip.
    if (packAnimation && !packAnimation->getAnimation()->getCurrentMovementID().empty())
        packAnimation->getAnimation()->gotoAndPause(0);
    uid = packUid(pack);
    // The clips are named after the pack ids, so pack 7 plays clip "7".
    if (packAnimation) packAnimation->getAnimation()->play(std::to_string(pack));
    if (pan) pan->runAction(eng::EaseElasticOut(eng::ScaleTo::create(0.5f, 1)));
    if (btnOK && btnOK->button) {
        eng::ui::Widget* ok = btnOK->button;
        ok->stopAllActions();
        // Stopping the pulse can leave the button at a size between 0.9 and 1, so it starts again
        // from 1.
        ok->setScale(1);
        ok->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.9f), eng::ScaleTo::create(0.5f, 1))));
    }
    ComponentUtil::startShine(bg_star, bg_star2);
    // Turns the button back on after grant() has switched it off for the previous pack.
    if (btnOK) btnOK->setTouchEnabled(true);
    if (pointer) {
        pointer->stopAllActions();
        pointer->setVisible(true);
        pointer->setScale(5);
        // The action runs on the pointer itself, so it takes a plain pointer and does not share
        // ownership of its own node. The finger drops from size 5 to 0.8, then pulses between 1.2
        // and 0.8 until the next show().
        eng::Node* finger = pointer.get();
        pointer->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.8f), eng::CallFunc::create([finger] {
            finger->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 0.8f))));
        })));
    }
}

void DlgGift::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    // Cleared after the base class has run, so that class still finds the old data while hiding.
    data = ScreenData();
}

void DlgGift::onbtnOK() {
    const int pack = data.intAt(1);
    const PopupConfig* record = data_popupConfigs.find(pack);
    if (!record) {
        cclog("DlgGift: no pack %d in the pack table", pack);
        return;
    }
    // The grant carries its own pack and extra: a top-up opened by a short
    // payment replaces the popup's data before it completes this purchase.
    const ScreenData extra = data.at(2);
    // Payment may call this later, so it holds copies of the pack and extra, but it also holds
    // `this`: the window object has to outlive a waiting payment.
    auto grantIt = [this, pack, extra] { grant(pack, extra); };
    // Types 0 and 3 grant without charging. For 1 and 2, true from payGameGold() means that the
    // grant is made here at once; otherwise the callback passed to it is the remaining way to the
    // grant.
    switch (record->costtype) {
    case 0:
    case 3: grantIt(); break;
    case 1:
        if (pvx::pay().payGameGold(1, record->dollar, grantIt)) grantIt();
        break;
    case 2:
        if (pvx::pay().payGameGold(2, record->gold, grantIt)) grantIt();
        break;
    default: cclog("DlgGift: pack %d has cost type %d", pack, record->costtype); break;
    }
}

// Contents are added one entry at a time with no undo, so false can also come after earlier
// entries have been added.
bool DlgGift::grantContents(int pack) {
    const PopupConfig* record = data_popupConfigs.find(pack);
    if (!record) return false;
    auto& user = UserManager::getInstance();
    const PopupContents& item = record->item;
    // Contents that are not given as lists stand for the weapon pack, which sets ratings instead
    // of adding amounts.
    if (!item.isLists()) {
        // Every weapon at its caps.
        user.setMachineGunRating(10, 10, 5);
        user.setRocketRating(10, 10, 10);
        user.setConnonRating(10, 10, 10);
        return true;
    }
    for (int k = 1; k <= item.size(); ++k) {
        const auto& amount = item.amount(k);
        switch (item.kind(k)) {
        case kSurvivors: {
            const auto& ids = amount.list();
            // The stored list is read again for each id, so the flags add up: ids {3, 5} set
            // positions 3 and 5 and leave the others as they were.
            for (int i = 1; i <= ids.size(); ++i) user.setHerolock(withFlag(user.getHerolock(), ids.at(i)));
            break;
        }
        case kCoins: pvx::pay().addGameGold(1, amount.number()); break;
        case kGems: pvx::pay().addGameGold(2, amount.number()); break;
        case kThunder: user.setLLCount(MathUtils::addClamped(user.getLLCount(), amount.number())); break;
        case kAirRaid: user.setHZCount(MathUtils::addClamped(user.getHZCount(), amount.number())); break;
        default: eng::Console::print("错误的道具类型"); return false;
        }
    }
    return true;
}

void DlgGift::grant(int pack, const ScreenData& extra) {
    // Switched off before anything is added, so a second tap cannot grant the pack twice. show()
    // switches it on again.
    if (btnOK) btnOK->setTouchEnabled(false);
    if (!grantContents(pack)) return;

    auto& user = UserManager::getInstance();
    // Flags only where the stored list has the pack's position; a stored list
    // cut short is filled up to the nine packs first (unbought), so a pack's
    // flag is never dropped and no position moves.
    UserManager::Chart locks = user.getGiftLock();
    // A stored list of six entries grows to nine, and pack 8 then sets position 8. A longer list
    // keeps its length.
    if (locks.size() < kPackPositions) locks.resize(kPackPositions, 0);
    if (pack >= 1 && static_cast<size_t>(pack) <= locks.size()) user.setGiftLock(withFlag(locks, pack));
    // Sets the stored count to the player's days plus 3: on day 12 it becomes 15. This comes
    // before the refresh, so the screens updated below can read the new value.
    if (pack == kDeluxePack) eng::KeyValueStore::shared().setInt(DlgReadyFight::kCountKey, MathUtils::addClamped(user.getDays(), 3));

    // Done after the top-up's own contents are added, so the waiting purchase can draw on them. It
    // may run grant() for the first pack inside this call, which is why the code here goes by its
    // parameters and not by `data`.
    if ((pack == 5 || pack == 6) && extra.isList()) pvx::pay().completePendingPurchase(extra);
    updateALlUI(pack, extra);
    // A purchase completed through a top-up may have closed the popup already.
    if (isBeShowing()) GameUIManager::hide_window("gift");
}

void DlgGift::updateALlUI(int pack, const ScreenData& extra) {
    for (const char* name : {"Menu", "Shop", "BattleHall", "Survivor", "Fight", "readyfight"}) {
        // Screens not created yet come back as null and are skipped, as are those without a
        // refresh of their own.
        Dlgbase* screen = GameUIManager::find_window(name);
        if (screen && screen->hasUpdateUI()) screen->updateUI();
    }
    // The battle's own refresh above has already let the battle go on.
    if (pack == kBigMovePack && extra) {
        // This is a second, separate refresh, made only when the battle itself opened the pack;
        // bought elsewhere, its extra is empty and the battle screen gets just the general one.
        if (auto* fight = GameUIManager::find<DlgFight>("Fight")) fight->updataUI();
    }
}

// Declining a pack: the revive pack ends the battle with a defeat on the line
// that fell; the big-move pack offered in battle lets the battle go on.
void DlgGift::onClose() {
    const int pack = data.intAt(1);
    const ScreenData extra = data.at(2);
    auto& gsm = GameSceneManager::getInstance();
    if (pack == kRevivePack) {
        // The battle is left before the settlement opens, and its counters are read after that, so
        // exit_scene() has to leave them standing. The leading 2 marks the defeat, and the fallen
        // line goes last.
        gsm.exit_scene();
        gsm.showDialog("settle", ScreenData{2, gsm.zombie_cur_kill_count, gsm.zombie_max_count,
                                            gsm.game_time, gsm.gold, extra});
    } else if (pack == kBigMovePack && extra) {
        gsm.onResume();
    }
    GameUIManager::hide_window("gift");
}
