// The battle screen's own logic: HUD bars and banners, charges, pause and the
// revive refresh, on a real battle set up by the driver.
#include "ui/dlg/DlgFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "battle/BattleFixture.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "entity/Connon.h"
#include "entity/RocketGun.h"
#include "support/LayoutChecker.h"

namespace {

using eng::ui::LoadingBar;
using eng::ui::Text;

class DlgFightTest : public vtest::BattleFixture {
protected:
    // Yields null for a missing widget as well as for one of another type.
    Text* text(const std::string& name) { return dynamic_cast<Text*>(fight()->widget(name)); }
    LoadingBar* bar(const std::string& name) { return dynamic_cast<LoadingBar*>(fight()->widget(name)); }
    // Sends a full press through the screen's touch handling, so a button that is cooling down or
    // covered does not react. Tests that need the handler alone call it directly.
    void release(const std::string& button) {
        auto* w = fight()->widget(button);
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // Steps until the auto-fire's pointer lets go; false if it never does.
    bool stepUntilShot() {
        // Ten seconds at 48 frames each bound the wait, so a pointer that stays does not hang the
        // test. The check comes before the step, so no frame passes after the shot and the callers
        // can count time from it.
        for (int frames = 0; frames < 48 * 10; ++frames) {
            if (!fight()->autoFirePointer) return true;
            step();
        }
        return false;
    }
};

TEST_F(DlgFightTest, LayoutHasEveryWidgetTheScreenUses) {
    expectWidgets(DlgFight::kLayout,
                         {"hongjiang", "luolei", "skill1", "skill2", "skill3", "skill4", "btn_stop", "btn_set",
                          "xuetiao_qiangti", "text_hp", "xuetiao_day", "icon_day_jindu", "text_days", "mask",
                          "panel_tip", "bg", "live", "fire", "text"});
    GameUIManager::create_window("Fight");
    // Both counters have a child with this same name, so the search has to start at the counter
    // itself.
    for (const char* counter : {"hongjiang", "luolei"}) {
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(fight()->widget(counter), "count")) << counter;
    }
}

TEST_F(DlgFightTest, HitPointBarColoursAndBloodOverlay) {
    startBattle(3);
    struct Case {
        float percent;
        eng::Color3B colour;
        bool blood;
    };
    // The edges are tested from both sides: 60 is green and 59 yellow, 26 yellow and 25 red, and
    // the overlay appears at 50 but not at 51. The last case goes from 0 back up to 51 to show
    // that the overlay is taken away again.
    const Case cases[] = {{100, {0, 255, 0}, false}, {60, {0, 255, 0}, false}, {59, {255, 255, 0}, false},
                          {51, {255, 255, 0}, false}, {50, {255, 255, 0}, true}, {26, {255, 255, 0}, true},
                          {25, {255, 0, 0}, true},   {0, {255, 0, 0}, true},   {51, {255, 255, 0}, false}};
    for (const auto& c : cases) {
        fight()->change_xuetiao_qiangti(c.percent);
        EXPECT_EQ(bar("xuetiao_qiangti")->getColor(), c.colour) << c.percent;
        EXPECT_FLOAT_EQ(bar("xuetiao_qiangti")->getPercent(), c.percent);
        EXPECT_EQ(bool(fight()->blood), c.blood) << c.percent;
    }
    // The heartbeat loops only while the overlay shows.
    fight()->change_xuetiao_qiangti(40);
    // The id is kept here because the sound has to be looked up after the overlay has gone.
    const int heartbeat = fight()->playHBID;
    EXPECT_NE(heartbeat, eng::AudioEngine::kNoSound);
    EXPECT_EQ(fight()->blood->getParent(), fight()->view.get());
    EXPECT_EQ(fight()->blood->getLocalZOrder(), 5);
    fight()->change_xuetiao_qiangti(80);
    EXPECT_FALSE(audio_->isEffectPlaying(heartbeat));
    // Changing the bar does not touch the number beside it, which still shows the hit points the
    // battle started with.
    EXPECT_EQ(text("text_hp")->getString(), "200");
}

TEST_F(DlgFightTest, DayBarCapsAndMovesItsMarker) {
    startBattle(3);
    auto* day = bar("xuetiao_day");
    auto* marker = fight()->widget("icon_day_jindu");
    const float width = day->getContentSize().width * day->getScaleX();
    // The marker's path starts at the bar's left edge, half the scaled width from its middle. At
    // 50 percent the marker stands on the middle, and at 140 it stays at the right end.
    const float left = day->getPositionX() - width / 2;
    for (float p : {0.0f, 50.0f, 100.0f, 140.0f}) {
        fight()->change_xuetiao_day(p);
        const float shown = std::min(p, 100.0f);
        EXPECT_FLOAT_EQ(day->getPercent(), shown);
        EXPECT_NEAR(marker->getPositionX(), left + width * shown / 100, 1e-3) << p;
    }
    fight()->setDays(12);
    EXPECT_EQ(text("text_days")->getString(), "第12天");
}

TEST_F(DlgFightTest, HitPointNumberDrawsOverItsBarAtEveryValue) {
    startBattle(3);
    auto* number = text("text_hp");
    auto* strip = bar("xuetiao_qiangti");
    auto* frame = fight()->widget("hp_frame");
    ASSERT_TRUE(number && strip && frame);
    ASSERT_EQ(number->getParent(), strip->getParent());
    ASSERT_EQ(frame->getParent(), strip->getParent());
    // Uses the place in the parent's list of children as the drawing order, later ones on top.
    // That comparison means something between siblings only, which the asserts above make sure of.
    const auto drawIndex = [&](const eng::Node* n) {
        const auto& kids = n->getParent()->getChildren();
        return std::find_if(kids.begin(), kids.end(), [n](const eng::NodePtr& k) { return k.get() == n; }) -
               kids.begin();
    };
    for (float p : {100.0f, 60.0f, 50.0f, 25.0f, 1.0f, 0.0f}) {
        fight()->change_xuetiao_qiangti(p);
        EXPECT_EQ(number->getLocalZOrder(), 2) << p;
        EXPECT_GT(drawIndex(number), drawIndex(strip)) << p;
        EXPECT_GT(drawIndex(strip), drawIndex(frame)) << p;
        EXPECT_TRUE(number->isVisible()) << p;
    }
}

TEST_F(DlgFightTest, TopBarWidgetsSitApartInsideTheScreen) {
    startBattle(3);
    // Turns two opposite corners into world coordinates and sorts them, so a mirrored widget still
    // gives a box with positive sides. A missing widget gives an empty box, because ASSERT can't
    // be used in a function that returns a value.
    const auto box = [&](const std::string& name) {
        auto* w = fight()->widget(name);
        EXPECT_TRUE(w) << name;
        if (!w) return eng::Rect{};
        const eng::Size s = w->getContentSize();
        const eng::Vec2 a = w->convertToWorldSpace({0, 0}), b = w->convertToWorldSpace({s.width, s.height});
        return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    };
    // Two boxes are apart if one ends before the other begins on at least one axis. Shared edges
    // count as apart.
    const auto apart = [](const eng::Rect& a, const eng::Rect& b) {
        return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
               b.getMaxY() <= a.getMinY();
    };
    const char* row[] = {"text_days", "day_bg", "hp_title", "hp_frame", "btn_stop", "btn_set"};
    for (const char* name : row) {
        const eng::Rect r = box(name);
        EXPECT_GT(r.size.width, 0) << name;
        EXPECT_GE(r.getMinX(), 0) << name;
        EXPECT_LE(r.getMaxX(), 640) << name;
        EXPECT_LE(r.getMaxY(), 1136) << name;
    }
    // Starting j after i checks each pair once and no widget against itself: six names make 15
    // pairs.
    for (size_t i = 0; i < std::size(row); ++i)
        for (size_t j = i + 1; j < std::size(row); ++j)
            EXPECT_TRUE(apart(box(row[i]), box(row[j]))) << row[i] << " overlaps " << row[j];
    // The round buttons keep a clear gap between them and from the edge.
    EXPECT_GE(box("btn_set").getMinX() - box("btn_stop").getMaxX(), 4);
    EXPECT_GE(640 - box("btn_set").getMaxX(), 4);
}

TEST_F(DlgFightTest, DayBannerHoldsTheBattleForItsLength) {
    user().setDays(4);
    GameUIManager::show_window("Fight");
    EXPECT_TRUE(fight()->game_pause);
    EXPECT_TRUE(fight()->mask->isVisible());
    EXPECT_FALSE(text("text_days")->isVisible());
    EXPECT_EQ(dynamic_cast<Text*>(eng::ui::LayoutReader::seekWidgetByName(fight()->panel_tip, "text"))->getString(),
              "第4天");
    // 104 frames fall just short of the banner's length and the three after them go past it, so a
    // banner that is too short or too long fails.
    step(104);
    EXPECT_TRUE(fight()->game_pause) << "2.2 s are 105.6 frames";
    step(3);
    EXPECT_FALSE(fight()->game_pause);
    EXPECT_FALSE(fight()->mask->isVisible());
    EXPECT_FALSE(fight()->panel_tip->isVisible());
    EXPECT_TRUE(text("text_days")->isVisible());
    EXPECT_EQ(guide_->events.back(), "start_fight");
    EXPECT_EQ(count("sounds/opstart.mp3"), 1);
    EXPECT_EQ(count("sounds/opend.mp3"), 1);
    EXPECT_NEAR(fight()->panel_tip->getPositionX(), 123, 1e-3);
    EXPECT_NEAR(fight()->panel_tip->getPositionY(), 1114, 1e-3);
}

TEST_F(DlgFightTest, WarningBannerPlaysFourSecondsWhilePaused) {
    startBattle(3);
    // The battle is paused first, to show that the warning runs on its own time and not on the
    // battle's.
    driver().onPause();
    int calls = 0;
    fight()->showWarning([&] { ++calls; });
    const int sound = fight()->playWID;
    EXPECT_TRUE(audio_->isEffectPlaying(sound));
    EXPECT_TRUE(fight()->mask->isVisible());
    // Four seconds are 192 frames: at 190 the callback must not have run, at 194 it must have run
    // once. The 200 frames after that show it is not called again.
    step(190);
    EXPECT_EQ(calls, 0);
    step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fight()->warningNode);
    EXPECT_FALSE(audio_->isEffectPlaying(sound));
    EXPECT_FALSE(fight()->mask->isVisible());
    step(200);
    EXPECT_EQ(calls, 1);
}

TEST_F(DlgFightTest, ExitEndsTheWarningAndTheHeartbeat) {
    startBattle(3);
    fight()->change_xuetiao_qiangti(30);
    // An empty callback is allowed. Here the warning is cut short, so there is nothing to call
    // back.
    fight()->showWarning({});
    // Both ids are taken before the exit, so the sounds can still be asked about afterwards.
    const int warning = fight()->playWID, heartbeat = fight()->playHBID;
    driver().exit_scene();
    EXPECT_FALSE(fight()->isTickScheduled());
    EXPECT_FALSE(fight()->warningNode);
    EXPECT_FALSE(audio_->isEffectPlaying(warning));
    EXPECT_FALSE(audio_->isEffectPlaying(heartbeat));
    EXPECT_TRUE(fight()->blood) << "the overlay stays until the next battle's reset";
}

TEST_F(DlgFightTest, SpendingAirRaidCharges) {
    user().setHZCount(1);
    startBattle(3);
    // One press lowers the stock of charges and raises the count of uses, two separate numbers in
    // the save.
    release("skill1");
    EXPECT_EQ(user().getHZCount(), 0);
    EXPECT_EQ(user().getUseKXCount(), 1);
    auto* count = dynamic_cast<Text*>(eng::ui::LayoutReader::seekWidgetByName(fight()->widget("hongjiang"), "count"));
    EXPECT_EQ(count->getString(), "0");
    EXPECT_EQ(giftShows, 0);

    // With no charge left the big-move pack is offered and nothing is spent;
    // the button takes touches again once its 6 s cool-down is over.
    step(6 * 48 + 2);
    release("skill1");
    EXPECT_EQ(user().getHZCount(), 0);
    EXPECT_EQ(user().getUseKXCount(), 1);
    ASSERT_EQ(giftShows, 1);
    EXPECT_EQ(giftData.intAt(1), 9);
    EXPECT_EQ(giftData.intAt(2), 1);
    EXPECT_TRUE(fight()->game_pause);
}

TEST_F(DlgFightTest, UseCountersStopAtTheLargestInt) {
    // Adding one to INT_MAX overflows a signed int, which is undefined in C++. Each counter must
    // therefore stay at the limit, while the charge itself is still spent.
    for (auto set : {&UserManager::setUseKXCount, &UserManager::setUseLLCount, &UserManager::setUseRocketCount,
                     &UserManager::setUseCononCount})
        (user().*set)(INT_MAX);
    user().setHZCount(2);
    user().setLLCount(2);
    startBattle(3);
    release("skill1");
    release("skill2");
    DlgFight* screen = fight();
    // Calls the handlers directly. Where the touch begins picks the weapon, as the two state
    // checks confirm, and where it ends is the shot's target.
    screen->onTouchBegan({500, 800});
    ASSERT_EQ(screen->state, dlgfight_state::rocketGun);
    screen->onTouchEnded({300, 400});
    screen->onTouchBegan({295, 1000});
    ASSERT_EQ(screen->state, dlgfight_state::connon);
    screen->onTouchEnded({300, 500});

    EXPECT_EQ(user().getHZCount(), 1);
    EXPECT_EQ(user().getLLCount(), 1);
    EXPECT_EQ(user().getUseKXCount(), INT_MAX);
    EXPECT_EQ(user().getUseLLCount(), INT_MAX);
    EXPECT_EQ(user().getUseRocketCount(), INT_MAX);
    EXPECT_EQ(user().getUseCononCount(), INT_MAX);
}

TEST_F(DlgFightTest, PauseAndSettingsButtonsOpenTheTipPanel) {
    startBattle(3);
    release("btn_stop");
    ASSERT_EQ(tipShows, 1);
    EXPECT_EQ(tipData.intAt(1), 1);
    EXPECT_EQ(tipData.intAt(2), 2);
    EXPECT_TRUE(fight()->game_pause);
    // Nothing may be added to the battle time during the pause, so the two doubles can be compared
    // exactly.
    const double seconds = driver().game_time;
    step(48);
    EXPECT_EQ(driver().game_time, seconds) << "battle time stands still while paused";
    // The first button left the battle paused, so it has to go on before the second one is tried.
    driver().onResume();
    release("btn_set");
    ASSERT_EQ(tipShows, 2);
    EXPECT_EQ(tipData.size(), 1u);
    EXPECT_EQ(tipData.intAt(1), 2);
}

// The revive refresh follows every granted pack: the line of the last battle
// set up stands again at 200, in battle or from the lobby.
TEST_F(DlgFightTest, ReviveRefreshRestoresTheLastBattlesLine) {
    struct Case {
        const char* what;
        int line;
        bool lostFirst;  // the line fell and the revive was declined
        bool fromLobby;
    };
    for (const Case c : {Case{"standing front line", 1, false, false}, Case{"lost front line", 1, true, true},
                         Case{"front line, from the lobby", 1, false, true}, Case{"wall", 2, false, false}}) {
        // The two lines get different values, so a refresh that fills or overwrites the wrong one
        // shows up.
        user().setFrontCurHP(150);
        user().setWallCurHP(90);
        startBattle(3, c.line);
        if (c.lostFirst) {
            // Far more damage than any line holds, so the front line falls at once and the stored
            // line changes to 2. The refresh then has to bring it back to 1.
            driver().blowWall(1e9);
            ASSERT_EQ(user().getTypeID(), 2) << c.what << ": the campaign went back to the wall";
        }
        if (c.fromLobby) driver().exit_scene();

        fight()->updateUI();

        EXPECT_EQ(driver().curHP, 200) << c.what;
        EXPECT_EQ(user().getTypeID(), c.line) << c.what;
        EXPECT_EQ(c.line == 1 ? user().getFrontCurHP() : user().getWallCurHP(), 200) << c.what;
        // The line that was not fought on keeps its value: 90 for the wall after a front-line
        // battle, 150 for the front line after a wall battle.
        EXPECT_EQ(c.line == 1 ? user().getWallCurHP() : user().getFrontCurHP(), c.line == 1 ? 90 : 150) << c.what;
        EXPECT_EQ(text("text_hp")->getString(), "200") << c.what;
        EXPECT_FLOAT_EQ(bar("xuetiao_qiangti")->getPercent(), 100) << c.what;
        EXPECT_FALSE(fight()->blood) << c.what;
        EXPECT_EQ(fight()->isTickScheduled(), !c.fromLobby) << c.what << ": only a showing battle goes on";
        driver().exit_scene();
    }
}

// A pack granted in the lobby before the run's first battle: no line was set
// up, so a stored wall is refilled and a stored front line is left alone; the
// campaign stays on the line it was on.
TEST_F(DlgFightTest, ReviveRefreshBeforeAnyBattleKeepsTheStoredLine) {
    struct Case {
        const char* what;
        int line, frontHP, wallHP;
        int frontAfter, wallAfter;
    };
    // Built but never shown, so the screen exists without a battle having been set up on it.
    GameUIManager::create_window("Fight");
    ASSERT_TRUE(fight());
    for (const Case c : {Case{"wall save", 2, 0, 50, 0, 200}, Case{"front-line save", 1, 120, 50, 120, 50}}) {
        user().setDays(5);
        user().setTypeID(c.line);
        user().setFrontCurHP(c.frontHP);
        user().setWallCurHP(c.wallHP);

        fight()->updateUI();

        EXPECT_EQ(user().getTypeID(), c.line) << c.what;
        EXPECT_EQ(user().getFrontCurHP(), c.frontAfter) << c.what;
        EXPECT_EQ(user().getWallCurHP(), c.wallAfter) << c.what;
        EXPECT_FALSE(fight()->isTickScheduled()) << c.what << ": no battle starts";
    }
}

TEST_F(DlgFightTest, ReviveRefreshWithBuff2ShowsAFullBarUntilTheNextHit) {
    user().setFrontCurHP(150);
    user().setBuffPro({0, 1, 0, 0});
    startBattle(3);
    ASSERT_EQ(driver().maxHP, 300);
    // The refresh sets 200 hit points although the maximum is 300, and fills the bar all the same.
    // The next hit works out the bar from the maximum again: 200 - 20 = 180, which is 60 percent.
    fight()->updateUI();
    EXPECT_EQ(driver().curHP, 200);
    EXPECT_FLOAT_EQ(bar("xuetiao_qiangti")->getPercent(), 100);
    driver().blowWall(20);
    EXPECT_NEAR(bar("xuetiao_qiangti")->getPercent(), 180.0 / 300 * 100, 1e-3);
    EXPECT_EQ(text("text_hp")->getString(), "180");
}

TEST_F(DlgFightTest, ReviveRefreshNeverReopensAWonBattle) {
    startBattle(3);
    // One kill short of the total, so the zombies removed next decide the battle.
    driver().zombie_cur_kill_count = driver().zombie_max_count - 1;
    killAll();
    step(48 * 5);
    ASSERT_TRUE(driver().isBattleOver());
    fight()->updateUI();
    // A refresh during the settling must not restore the line and start the tick again, as the day
    // would then be settled twice.
    EXPECT_TRUE(driver().isBattleOver());
    step(48);
    EXPECT_EQ(settleShows, 1) << "the day is settled once";
}

TEST_F(DlgFightTest, GuideEventWaitsItsDelayAndTakesOneAtATime) {
    startBattle(3);
    guide_->events.clear();
    fight()->guideEvent("womangod", 1);
    // Refused because the first event is still waiting, even though this one has no delay of its
    // own.
    fight()->guideEvent("other", 0);
    // One second is 48 frames: at 47 nothing has been sent, two frames later the first event has.
    step(47);
    EXPECT_TRUE(guide_->events.empty());
    step(2);
    EXPECT_EQ(guide_->events, std::vector<std::string>{"womangod"});
}

bool contains(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

TEST_F(DlgFightTest, RocketAutoFireLeavesEveryTargetDeadFiveSecondsAfterTheShot) {
    startBattle(2);
    fight()->Rocket_Auto_Fire();
    ASSERT_EQ(fight()->tmpZombie.size(), 16u);
    // Each target is held still with one point of blood left, so any hit kills it and the
    // demonstration can't miss a walking zombie.
    for (auto& z : fight()->tmpZombie) {
        EXPECT_TRUE(z->isPause);
        EXPECT_EQ(z->_blood, 1);
    }
    EXPECT_TRUE(fight()->mask->isVisible());
    ASSERT_TRUE(fight()->autoFirePointer);
    // The hand starts on the launcher.
    const auto start = fight()->view->convertToWorldSpace(fight()->autoFirePointer->getPosition());
    EXPECT_NEAR(start.x, fight()->rocketGun->getPosition().x, 0.5);
    EXPECT_NEAR(start.y, fight()->rocketGun->getPosition().y, 0.5);

    ASSERT_TRUE(stepUntilShot());
    EXPECT_EQ(fight()->interval, 0u);
    // The launcher took the hand's last place, the middle of the block.
    EXPECT_NEAR(fight()->rocketGun->targetX, 320, 0.5);
    EXPECT_NEAR(fight()->rocketGun->targetY, 428, 0.5);
    // Still targets stay where they were put.
    EXPECT_FLOAT_EQ(fight()->tmpZombie.front()->get_position().x, 280);
    EXPECT_FLOAT_EQ(fight()->tmpZombie.front()->get_position().y, 408);

    // Five seconds are 240 frames. The check at 238 still finds the mask up and no event; the two
    // frames after it must bring the end.
    step(48 * 5 - 2);
    EXPECT_FALSE(contains(guide_->events, "show_rocketend"));
    EXPECT_TRUE(fight()->mask->isVisible());
    step(2);
    EXPECT_TRUE(contains(guide_->events, "show_rocketend"));
    EXPECT_FALSE(fight()->mask->isVisible());
    EXPECT_LE(fight()->rocketGun->curCD, 0);
    for (auto& z : fight()->tmpZombie) EXPECT_EQ(z->getState(), zombie_state::DIE);
}

TEST_F(DlgFightTest, CannonAutoFireEndsFourSecondsAfterTheShot) {
    startBattle(3);
    fight()->Connon_Auto_Fire();
    ASSERT_EQ(fight()->tmpZombie.size(), 16u);
    ASSERT_TRUE(stepUntilShot());
    EXPECT_NEAR(fight()->connon->targetX, 320, 0.5);
    EXPECT_NEAR(fight()->connon->targetY, 428, 0.5);
    // Leaving the ready state shows that the cannon really fired and was not just aimed.
    EXPECT_NE(fight()->connon->getState(), connon_state::ready);

    // The cannon's wait is a second shorter than the rocket's: 192 frames, checked at 190 and at
    // 192.
    step(48 * 4 - 2);
    EXPECT_FALSE(contains(guide_->events, "show_cannonend"));
    step(2);
    EXPECT_TRUE(contains(guide_->events, "show_cannonend"));
    EXPECT_FALSE(fight()->mask->isVisible());
    EXPECT_LE(fight()->connon->curCD, 0);
    // The burst covers the whole block.
    for (auto& z : fight()->tmpZombie) EXPECT_EQ(z->getState(), zombie_state::DIE);
}

// The crowd check of the zombie walk, every tenth tick: a zombie with three
// fellows of its grid cell standing within 40 points ahead of it stands
// still. Groups sit anywhere on and off the canvas, across the lines the
// walk files zombies by.
TEST_F(DlgFightTest, CrowdTickHoldsAZombieWithThreeFellowsJustAhead) {
    startBattle(3);
    // No more spawns; the test's zombies only.
    fight()->changeRefreshMonster(1e9f, 0);
    fight()->zombies.clear();
    struct Case {
        const char* what;
        eng::Vec2 at;
        std::vector<eng::Vec2> fellows; // offsets from `at`
        int counted;                    // the fellows it counts, up to three
    };
    // Ahead means a larger y here. The radius is inclusive: (24, 32) lies exactly 40 away and
    // counts, (0, 41) does not. The count stops at three even with four fellows. In the cell case,
    // 200 + 25 and 200 + 30 pass x 220 and drop out, which leaves one.
    const Case cases[] = {
        {"three just ahead", {100, 600}, {{0, 10}, {5, 20}, {-5, 30}}, 3},
        {"four just ahead", {100, 600}, {{0, 10}, {5, 20}, {-5, 30}, {1, 1}}, 3},
        {"two are no crowd", {100, 600}, {{0, 10}, {5, 20}}, 2},
        {"one of three beyond the radius", {100, 600}, {{0, 10}, {5, 20}, {0, 41}}, 2},
        {"three level with it or behind", {100, 600}, {{10, 0}, {5, -20}, {-5, -30}}, 0},
        {"three at the radius, one each way", {100, 600}, {{0, 40}, {-24, 32}, {24, 32}}, 3},
        {"across x 211 and y 298", {205, 290}, {{7, 9}, {12, 20}, {3, 30}}, 3},
        {"two across the cell line x 220", {200, 600}, {{25, 10}, {30, 20}, {-5, 30}}, 1},
        {"below the canvas, in no cell yet", {-100, -150}, {{0, 10}, {5, 20}, {-5, 30}}, 3},
        {"far off the grid", {-3000, -5000}, {{0, 10}, {30, 20}, {-20, 30}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<StupidZombie>> group;
        // Index 0 is the zombie under test and the fellows follow, hence the <= and the offset
        // taken from i - 1.
        for (size_t i = 0; i <= c.fellows.size(); ++i) {
            auto z = driver().createMonster(fight()->zombies);
            ASSERT_TRUE(z);
            const eng::Vec2 p = i == 0 ? c.at : c.at + c.fellows[i - 1];
            z->set_position(p.x, p.y);
            // Held where it was put.
            z->isPause = true;
            group.push_back(z);
        }
        // At least one crowd tick.
        step(12);
        EXPECT_EQ(group.front()->in_circle_count, c.counted);
        EXPECT_EQ(group.front()->is_idle, c.counted == 3);
        // Several cases use the same spot, so a group left behind would be counted in the next
        // one.
        for (auto& z : group) fight()->zombies.erase(z->get_id());
    }
}
}  // namespace
