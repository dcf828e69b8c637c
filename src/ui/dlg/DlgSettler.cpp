/*
 * Runs the settlement page in two steps: show stages the result and changes the profile, and
 * onContinue picks the next window. create builds the layout first and then calls initDlg, which
 * looks up the widgets and stores the resting position that show animates towards. Both steps read
 * the result from the same screen data. The line values that onContinue tests come from the
 * profile, so they already include the repair made in show.
 */
#include "ui/dlg/DlgSettler.h"

#include "config/SurvivorConfig.h"
#include "core/AudioManager.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/HeroEquire.h"
#include "manager/UserManager.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"

namespace {

constexpr int kTagTitle = 1939;
constexpr int kTagLost = 1938;
constexpr int kTagWinHolder = 1917;
constexpr const char* kWinArmature = "uix/Armature/win";
constexpr const char* kLostTitle = "uix/Settlement/text_game_lost.png";
constexpr const char* kWinTitle = "uix/setter/text_shengli.png";
constexpr float kWinX = 314, kWinY = 722, kWinScale = 1.5f;
// These tags let a repeated show find and cancel the timed actions that the previous one left on
// the view. They must differ: show schedules the music first and then stops the win tag, so a
// shared value would cancel the new music timer.
constexpr int kMusicActionTag = 5114;
constexpr int kWinActionTag = 5115;

} // namespace

std::unique_ptr<Dlgbase> DlgSettler::create() {
    auto dlg = std::make_unique<DlgSettler>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgSettler::DlgSettler() { member(Button_35); }

// Returns null after printing a line when the layout or the tag is absent, so callers test the
// pointer or let dynamic_cast pass the null on.
eng::ui::Widget* DlgSettler::byTag(int tag) {
    auto* w = _widget ? eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), tag) : nullptr;
    if (!w) eng::Console::print(std::string("layout ") + kLayout + ": no widget tagged " + std::to_string(tag));
    return w;
}

void DlgSettler::initDlg() {
    if (!_widget) return;
    // Taken once, before show first moves the widget; read later, it could be a point in the
    // middle of a drop.
    home_ = _widget->getPosition();
    Label_20 = eng::ui::LayoutReader::find(_widget.get(), "Label_20", kLayout);
    imgTitle = byTag(kTagTitle);
    panelLost = byTag(kTagLost);
    panelWin = byTag(kTagWinHolder);
    Button_35 = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_35", [this] { onContinue(); });
    // The holder is tested first, so without it the animation file is not loaded and win stays
    // null.
    if (panelWin && eng::ArmatureDataManager::getInstance().addArmatureFileInfo(kWinArmature)) {
        win = eng::Armature::create("win");
        if (win) {
            win->setPosition({kWinX, kWinY});
            win->setScale(kWinScale);
            win->setVisible(false);
            panelWin->addChild(win, 5);
        }
    }
    if (!win) eng::Console::print(std::string("settlement: no animation \"win\" in ") + kWinArmature);
}

void DlgSettler::show() {
    Dlgbase::show();
    if (!view || !_widget) return;
    auto& audio = AudioManager::getInstance();
    auto& user = UserManager::getInstance();

    // 1. Drop in from above; the music comes back later.
    audio.stopBackgroundMusic();
    // A drop still running from an earlier show would pull against the new one. The widget then
    // starts 1000 points above home_ and takes 0.3 s to settle there.
    _widget->stopAllActions();
    _widget->setPosition({home_.x, home_.y + kDropHeight});
    _widget->runAction(eng::EaseElasticOut(eng::EaseSineIn(eng::MoveTo::create(kDropTime, home_))));
    // Without this, a second show 3 s after the first would bring the music back after 2 s instead
    // of 5.
    view->stopActionByTag(kMusicActionTag);
    auto music = eng::Sequence::create(eng::DelayTime::create(kMusicDelay), eng::CallFunc::create([] {
        AudioManager::getInstance().playBackgroundMusicNoCover(kMusic, true);
    }));
    music->setTag(kMusicActionTag);
    view->runAction(music);

    const bool won = data.intAt(1) == 1;
    const int coins = data.intAt(2);

    // 2. The crews repair the line fought on, whatever the outcome.
    int repair = 0;
    for (int id : HeroEquire::unlockedSurvivors()) repair += data_survivorConfigs[id].explorevalue;
    if (data.intAt(3) == 1)
        user.setFrontCurHP(MathUtils::addClamped(user.getFrontCurHP(), repair));
    else
        user.setWallCurHP(MathUtils::addClamped(user.getWallCurHP(), repair));

    // 3. The page.
    if (auto* t = dynamic_cast<eng::ui::Text*>(Label_20)) t->setString(std::to_string(coins));
    // A win followed within a second by a defeat would otherwise still pop up the win animation
    // over the defeat page.
    view->stopActionByTag(kWinActionTag);
    if (win) {
        win->getAnimation()->stop();
        win->setVisible(false);
    }
    if (won) {
        if (panelLost) panelLost->setVisible(false);
        if (auto* img = dynamic_cast<eng::ui::ImageView*>(imgTitle)) img->loadTexture(kWinTitle);
        audio.playEffect("sounds/win.mp3");
        auto later = eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
            if (!win) return;
            win->setVisible(true);
            win->getAnimation()->play("win_01");
        }));
        later->setTag(kWinActionTag);
        view->runAction(later);
    } else {
        if (panelLost) panelLost->setVisible(true);
        if (auto* img = dynamic_cast<eng::ui::ImageView*>(imgTitle)) img->loadTexture(kLostTitle);
        audio.playEffect("sounds/lose.mp3");
    }

    // 4. The coins.
    user.setGold(MathUtils::addClamped(user.getGold(), coins));
}

void DlgSettler::onContinue() {
    auto& user = UserManager::getInstance();
    // The order decides between cases: with both lines at 0 the wall branch is taken and no gift
    // window opens. That window needs a front still at 0 after the repair, as when the unlocked
    // survivors add nothing.
    if (data.intAt(1) == 1) {
        GameUIManager::show_window("SearchBack");
    } else if (user.getWallCurHP() == 0) {
        GameUIManager::setshow_window("Menu", -1);
    } else if (user.getFrontCurHP() == 0) {
        GameUIManager::setshow_window("Menu", -1);
        GameUIManager::setshow_window("gift", ScreenData{2});
    } else {
        // The repair at show may have lifted the fallen line off 0; the
        // player still goes back to the menu rather than to no screen at all.
        GameUIManager::setshow_window("Menu", -1);
    }
    GameUIManager::hide_window("settle");
}
