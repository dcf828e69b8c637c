/*
 * Builds the popup once, then at each show picks one of its two panels from the stored data and
 * pops it in. Both show and onhide read that data, so it has to be set before showing, as setshow
 * does. The check boxes report through one listener to onCheckBox, which writes the profile that
 * show later reads back.
 */
#include "ui/dlg/DlgTip.h"

#include "core/AudioManager.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "ui/ComponentUtil.h"

namespace {

// Second place of the tip data when the lobby opened the popup.
constexpr int kFromLobby = 1;
// First place of the tip data for the pause panel.
constexpr int kPausePanel = 1;

constexpr float kPopFrom = 0.7f;
constexpr float kPopTime = 0.25f;

} // namespace

std::unique_ptr<Dlgbase> DlgTip::create() {
    auto dlg = std::make_unique<DlgTip>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initViews();
    return dlg;
}

DlgTip::DlgTip() {
    member(clean);
    member(ebtent);
    member(exitGame);
}

// Returns null when the widget is missing or is no check box; show tests for that before setting
// the tick.
eng::ui::CheckBox* DlgTip::checkBox(const char* name, int id) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(eng::ui::LayoutReader::find(_widget.get(), name, kLayout));
    if (!box) return nullptr;
    box->addEventListener([this, id](eng::ui::CheckBox*, eng::ui::CheckBox::EventType type) {
        onCheckBox(id, type == eng::ui::CheckBox::EventType::SELECTED);
    });
    return box;
}

void DlgTip::initViews() {
    if (!_widget) return;
    pausePanel = eng::ui::LayoutReader::find(_widget.get(), "Panel_17", kLayout);
    settingsPanel = eng::ui::LayoutReader::find(_widget.get(), "Panel_5", kLayout);
    // Centred anchors so the pop grows from the middle; the panels stay where the layout put them.
    for (auto* panel : {pausePanel, settingsPanel}) {
        if (!panel) continue;
        const auto size = panel->getContentSize();
        const auto anchor = panel->getAnchorPoint();
        const auto pos = panel->getPosition();
        panel->setAnchorPoint({0.5f, 0.5f});
        // Moves the position by as much as the anchor moved, which keeps the edges in place. A
        // panel 400 wide at x = 100 with anchor 0 goes to x = 300 with anchor 0.5.
        panel->setPosition(pos.x + (0.5f - anchor.x) * size.width, pos.y + (0.5f - anchor.y) * size.height);
    }
    _ChekMusic = checkBox("CheckBox_9", kMusicBox);
    _ChekSound = checkBox("CheckBox_11", kSoundBox);
    clean = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_3", [this] { onhide(); });
    ebtent = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_20", [this] { onhide(); });
    exitGame = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "Button_24", [this] { goMune(); });
}

void DlgTip::show() {
    Dlgbase::show();
    const bool pause = data.intAt(1) == kPausePanel;
    if (settingsPanel) settingsPanel->setVisible(!pause);
    if (pausePanel) pausePanel->setVisible(pause);
    if (!pause) {
        const auto& user = UserManager::getInstance();
        if (_ChekMusic) _ChekMusic->setSelected(!user.getBgSongState());
        if (_ChekSound) _ChekSound->setSelected(!user.getSoundState());
    }
    popIn(pause ? pausePanel : settingsPanel);
}

void DlgTip::popIn(eng::ui::Widget* panel) {
    if (!panel) return;
    // Ends a pop still running from an earlier show, so two scale actions never work on the panel
    // together.
    panel->stopAllActions();
    panel->setScale(kPopFrom);
    // The back-out ease carries the scale slightly past 1 before it settles there.
    panel->runAction(eng::EaseBackOut(eng::ScaleTo::create(kPopTime, 1)));
}

void DlgTip::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    // The base call detaches the view but keeps data, so the place it was opened from can still be
    // read here.
    if (data.intAt(2) != kFromLobby) GameSceneManager::getInstance().onResume();
}

void DlgTip::goMune() {
    auto& driver = GameSceneManager::getInstance();
    // The popup is closed while the battle is still the current screen, and only then is the
    // battle swapped for the menu.
    driver.hideDialog("tip");
    driver.switchUI("Fight", "Menu");
}

void DlgTip::onCheckBox(int id, bool ticked) {
    auto& user = UserManager::getInstance();
    auto& audio = AudioManager::getInstance();
    if (id == kMusicBox) {
        // Stored before the track is touched, so the profile already says on when playback is
        // requested.
        user.setBgSongState(!ticked);
        if (ticked)
            audio.stopBackgroundMusic();
        else
            audio.playBackgroundMusicNoCover(kMusic, true);
    } else if (id == kSoundBox) {
        user.setSoundState(!ticked);
    }
}
