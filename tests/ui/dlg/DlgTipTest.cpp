// The settings and pause popup: which panel each opener gets, the music and
// sound switches and what they do to the audio, the resume rule on close, and
// the quit that leaves a battle for the main menu without a settlement.
#include "ui/dlg/DlgTip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/LayoutReader.h"
#include "support/LayoutChecker.h"
#include "ui/dlg/DlgMenu.h"

namespace {

using eng::TouchPhase;

// The popup, the menu and the battle are the real windows and are looked up in the registry by
// name at every use, so a helper returns null as long as its window has not been created. Audio,
// guide events and log lines are read from the fixtures' recorders.
class DlgTipTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        // The base goes first so that nothing it does can overwrite the registration and the
        // stored flag set below.
        BattleFixture::SetUp();
        // The real popup, over the real menu and battle.
        GameUIManager::registerWindow("tip", DlgTip::create);
        eng::KeyValueStore::shared().setBool("frist_menu", false);
    }

    static DlgTip* tip() { return GameUIManager::find<DlgTip>("tip"); }
    // A popup that was never created counts as off the screen. One that was hidden stays in the
    // registry, so being found is not enough and the flag has to be read as well.
    static bool tipOnScreen() { return tip() && tip()->isShowing; }
    static DlgMenu* menu() { return GameUIManager::find<DlgMenu>("Menu"); }

    // Touches the world position of the widget's anchor point, so the tap travels through the
    // normal touch handling instead of calling the handler. A failed assert here leaves just this
    // helper; the test itself runs on.
    void tap(eng::Node* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // The popup springs open first; a player taps once it stands.
    void settle() { step(framesFor(0.5)); }

    // The settings panel as the main menu opens it, from its own button.
    void openFromMenu() {
        // Goes through the menu's button so that the data given to the popup is the menu's own and
        // not a value picked by the test.
        GameUIManager::show_window("Menu");
        ASSERT_TRUE(menu());
        tap(menu()->widget("btn_shezhi"));
        ASSERT_TRUE(tipOnScreen());
        settle();
    }

    // Counts recorded calls instead of asking whether music plays, because a restart of a running
    // track would look the same from outside. A start that does not loop, or of another track, is
    // left out.
    int musicStarts() const {
        const auto plays = audio_->callsOf("playMusic");
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const eng::AudioCall& c) {
            return c.name == DlgTip::kMusic && c.loop;
        }));
    }
};

TEST_F(DlgTipTest, LayoutHoldsBothPanelsAndTheQuitSitsOnThePausePanelOnly) {
    expectWidgets(DlgTip::kLayout,
                  {"Panel_17", "Panel_5", "CheckBox_9", "CheckBox_11", "Button_3", "Button_20", "Button_24"});
    // Emptied just before the build, so a line found afterwards was logged while the popup was
    // created. The message reads front() only when the check fails, that is, when there is a line
    // to read.
    lines_->clear();
    GameUIManager::create_window("tip");
    ASSERT_TRUE(tip());
    EXPECT_TRUE(lines_->empty()) << lines_->front();
    ASSERT_TRUE(tip()->clean && tip()->ebtent && tip()->exitGame);
    ASSERT_TRUE(tip()->_ChekMusic && tip()->_ChekSound);
    auto* pause = tip()->pausePanel;
    auto* settings = tip()->settingsPanel;
    ASSERT_TRUE(pause && settings);
    // Seen from the lobby, the settings panel must not offer to end a battle.
    EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(pause, "Button_24"));
    EXPECT_FALSE(eng::ui::LayoutReader::seekWidgetByName(settings, "Button_24"));
    for (const char* name : {"CheckBox_9", "CheckBox_11"})
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(settings, name)) << name;
    // Each panel can be closed.
    const bool pauseCloses = eng::ui::LayoutReader::seekWidgetByName(pause, "Button_3") ||
                             eng::ui::LayoutReader::seekWidgetByName(pause, "Button_20");
    const bool settingsCloses = eng::ui::LayoutReader::seekWidgetByName(settings, "Button_3") ||
                                eng::ui::LayoutReader::seekWidgetByName(settings, "Button_20");
    EXPECT_TRUE(pauseCloses);
    EXPECT_TRUE(settingsCloses);
}

TEST_F(DlgTipTest, TheFirstPlaceOfTheDataChoosesThePanel) {
    // Places count from one. Only a 1 in the first place gives the pause panel; 2, 3 and empty
    // data all give the settings. {1, 2} and {1} agree, as do {2, 1} and {2}, so the second place
    // has no say.
    const std::pair<ScreenData, bool> cases[] = {
        {ScreenData{1, 2}, true}, {ScreenData{2}, false}, {ScreenData{2, 1}, false},
        {ScreenData{3}, false},   {ScreenData{1}, true},  {ScreenData(), false},
    };
    for (const auto& [data, pause] : cases) {
        SCOPED_TRACE(testing::Message() << "data of " << data.size() << " with " << data.intAt(1));
        GameUIManager::setshow_window("tip", data);
        ASSERT_TRUE(tipOnScreen());
        EXPECT_EQ(tip()->pausePanel->isVisible(), pause);
        EXPECT_EQ(tip()->settingsPanel->isVisible(), !pause);
        settle();
        // Both panels must end at full size, the invisible one too, or a later show that picks the
        // other panel could start from a leftover scale.
        EXPECT_FLOAT_EQ(tip()->pausePanel->getScale(), 1.f);
        EXPECT_FLOAT_EQ(tip()->settingsPanel->getScale(), 1.f);
        GameUIManager::hide_window("tip");
    }
}

TEST_F(DlgTipTest, SwitchesShowTheStoredSettingsAtEveryShow) {
    // Ticked means off.
    const struct {
        bool music, sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // All four pairs are tried, so boxes wired to each other's setting would fail on the two mixed
    // ones. The same popup is shown again and again, which means the boxes must be refreshed by
    // the show and not just when built.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        user().setBgSongState(c.music);
        user().setSoundState(c.sound);
        GameUIManager::setshow_window("tip", ScreenData{2, 1});
        EXPECT_EQ(tip()->_ChekMusic->isSelected(), !c.music);
        EXPECT_EQ(tip()->_ChekSound->isSelected(), !c.sound);
        tip()->onhide();
    }
}

TEST_F(DlgTipTest, MusicSwitchStopsTheTrackAndStartsItAgainFromTheTop) {
    openFromMenu();
    ASSERT_EQ(audio_->currentMusic(), DlgTip::kMusic);
    // One start so far, from the menu's show; opening the popup on top adds none.
    ASSERT_EQ(musicStarts(), 1);

    tap(tip()->_ChekMusic);
    EXPECT_TRUE(tip()->_ChekMusic->isSelected());
    EXPECT_FALSE(audio_->musicPlaying()) << "the music stops at once";
    // The default handed in is the opposite of what is expected, so a missing entry fails as well:
    // false can only come back if false was really stored.
    EXPECT_FALSE(eng::KeyValueStore::shared().getBool("BgSong", true));
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
    EXPECT_FALSE(AudioManager::getInstance().getBackgoundMusic());

    // Closing and coming back to the menu starts no music while the switch is off.
    tap(tip()->clean->button);
    EXPECT_FALSE(tipOnScreen());
    GameUIManager::hide_window("Menu");
    GameUIManager::show_window("Menu");
    EXPECT_FALSE(audio_->musicPlaying());
    EXPECT_EQ(musicStarts(), 1);

    // Switched on again: the track starts anew, looping, and a later show of
    // the menu does not restart it.
    tap(menu()->widget("btn_shezhi"));
    settle();
    ASSERT_TRUE(tip()->_ChekMusic->isSelected()) << "the box remembers the stored switch";
    tap(tip()->_ChekMusic);
    EXPECT_FALSE(tip()->_ChekMusic->isSelected());
    EXPECT_TRUE(eng::KeyValueStore::shared().getBool("BgSong", false));
    EXPECT_TRUE(audio_->musicPlaying());
    EXPECT_TRUE(audio_->musicLooping());
    // One start by the menu and one by the switch make two. The show of the menu that follows has
    // to leave the count there.
    EXPECT_EQ(musicStarts(), 2);
    GameUIManager::show_window("Menu");
    EXPECT_EQ(musicStarts(), 2);
}

TEST_F(DlgTipTest, SoundSwitchGatesEffectsAndTheMusicSwitchGatesTheClick) {
    openFromMenu();
    auto& audio = AudioManager::getInstance();

    tap(tip()->_ChekSound);
    EXPECT_FALSE(eng::KeyValueStore::shared().getBool("Sound", true));
    // With the switch off the call itself reports that no sound was started, so no recorder is
    // needed here.
    EXPECT_EQ(audio.playEffect("sounds/win.mp3"), eng::AudioEngine::kNoSound);
    tap(tip()->_ChekSound);
    EXPECT_TRUE(eng::KeyValueStore::shared().getBool("Sound", false));
    EXPECT_NE(audio.playEffect("sounds/win.mp3"), eng::AudioEngine::kNoSound);
    EXPECT_TRUE(audio_->musicPlaying()) << "the sound switch leaves the music alone";

    // The click of a button needs both switches on.
    const auto clicks = [this] {
        // Both iterators have to come from one container, so the list is held in a local first.
        const auto e = audio_->effectsPlayed();
        return std::count(e.begin(), e.end(), std::string("sounds/button.mp3"));
    };
    tap(tip()->_ChekMusic);
    // Taken after the tap on the music switch, so a click made by that tap could not disturb the
    // comparison. The sound switch is on again by now, which leaves the music switch as the sole
    // reason for silence.
    const auto before = clicks();
    tap(tip()->clean->button);
    EXPECT_EQ(clicks(), before) << "music off: the close button is silent";
    tap(menu()->widget("btn_shezhi"));
    settle();
    tap(tip()->_ChekMusic);
    tap(tip()->clean->button);
    // Four taps lie between the two counts: close, menu button, music switch, close. Just one
    // click is allowed in all, the one of the last close, made with both switches on.
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(DlgTipTest, ClosingFromTheLobbyLeavesAPausedBattlePaused) {
    startBattle(3);
    // The pause is set on the driver directly and the popup gets the lobby's data, so a close that
    // looked at the paused battle instead of the data would wrongly resume it.
    driver().onPause();
    GameUIManager::setshow_window("tip", ScreenData{2, 1});
    settle();
    tap(tip()->clean->button);
    EXPECT_FALSE(tipOnScreen());
    EXPECT_TRUE(fight()->game_pause);
    // Exact equality is right for a double here: a paused battle adds nothing to its time, so
    // there is no rounding to allow for.
    const double seconds = driver().game_time;
    step(48);
    EXPECT_EQ(driver().game_time, seconds);
}

TEST_F(DlgTipTest, ClosingAfterTheBattlesButtonsResumesTheBattle) {
    // Each battle button, with the panel it opens and the ways to close it:
    // the panel's own button, or a hide through the registry.
    const struct {
        const char* opener;
        bool pausePanel;
        bool byRegistry;
    } cases[] = {{"btn_stop", true, false}, {"btn_set", false, false}, {"btn_stop", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opener << (c.byRegistry ? " hidden by the registry" : ""));
        startBattle(3);
        tap(fight()->widget(c.opener));
        ASSERT_TRUE(tipOnScreen());
        EXPECT_EQ(tip()->pausePanel->isVisible(), c.pausePanel);
        EXPECT_TRUE(fight()->game_pause);
        const double seconds = driver().game_time;
        settle();
        EXPECT_EQ(driver().game_time, seconds) << "the battle stands while the popup shows";

        // Events raised by the opening are dropped, so that the search below sees those of the
        // close.
        guide_->events.clear();
        if (c.byRegistry) {
            GameUIManager::hide_window("tip");
        } else {
            tap(c.pausePanel ? tip()->ebtent->button : tip()->clean->button);
            EXPECT_TRUE(std::find(guide_->events.begin(), guide_->events.end(), "hw_tip") == guide_->events.end())
                << "a close by its own button raises no hide event";
        }
        EXPECT_FALSE(tipOnScreen());
        EXPECT_FALSE(fight()->game_pause);
        step(48);
        EXPECT_GT(driver().game_time, seconds);
        // Window and scene are both ended before the next case starts a battle of its own;
        // otherwise its state would carry over.
        GameUIManager::hide_window("Fight");
        driver().exit_scene();
    }
}

TEST_F(DlgTipTest, QuitLeavesTheBattleForTheMenuAndStoresNothingOfIt) {
    // Buff, hit points and gold are fixed or noted before the battle starts, because the checks at
    // the end compare against the values from before it.
    user().setBuffPro({0, 0, 1, 0});
    user().setFrontCurHP(180);
    const int gold = user().getGold();
    startBattle(4);
    step(framesFor(8));
    killAll();
    driver().blowWall(30);
    // The battle must have earned something, or an unchanged purse at the end would prove nothing.
    ASSERT_GT(driver().zombie_cur_kill_count, 0);
    ASSERT_GT(driver().gold, 0);

    tap(fight()->widget("btn_stop"));
    settle();
    tap(tip()->exitGame->button);

    EXPECT_FALSE(tipOnScreen());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isShowing);
    EXPECT_FALSE(fight()->isShowing);
    EXPECT_FALSE(fight()->isTickScheduled());
    EXPECT_TRUE(fight()->game_pause) << "the battle scene ended paused";
    // Ten more seconds give a settlement that comes with a delay the time to appear.
    step(framesFor(10));
    EXPECT_EQ(settleShows, 0);
    EXPECT_EQ(user().getDays(), 4);
    EXPECT_EQ(user().getFrontCurHP(), 180);
    EXPECT_EQ(user().getGold(), gold);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 1, 0})) << "the buff waits for the next battle";
}

TEST_F(DlgTipTest, CloseWithBattleDataAndNoBattleDoesNothingElse) {
    GameUIManager::setshow_window("tip", ScreenData{1, 2});
    settle();
    // Cleared after the opening, so the log check covers the close alone.
    lines_->clear();
    tap(tip()->ebtent->button);
    EXPECT_FALSE(tipOnScreen());
    EXPECT_TRUE(lines_->empty()) << lines_->front();
    // The pause data asks for a resume on close, yet there is no battle window to resume; the
    // close has to cope with the null and must not create one.
    EXPECT_FALSE(fight());
}

} // namespace
