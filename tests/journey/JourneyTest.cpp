// One player's road through the game on the real start-up: loading, menu,
// preparation with a buff and a charge, a won day with its settlement and
// exploration, a lost front line with the declined revive, the story screen,
// a battle on the wall, and the campaign's end with the new cycle. Every leg
// checks what the profile holds afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/EntityManager.h"
#include "core/LaunchFixture.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/ui/Text.h"
#include "entity/StupidZombie.h"
#include "manager/Game3DScene.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/component/Gray_node.h"
#include "ui/dlg/DlgEnds.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/DlgGift.h"
#include "ui/dlg/DlgMenu.h"
#include "ui/dlg/DlgReadyFight.h"
#include "ui/dlg/DlgSearchBack.h"
#include "ui/dlg/DlgSetters.h"
#include "utils/Calendar.h"
#include "utils/Random.h"

namespace {

constexpr int kToday = 150;
// Buff 3 doubles the battle's coins and the exploration's cards.
constexpr int kBuff3 = 3;
constexpr int kAirRaid = 5;

class JourneyTest : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        wipeGame();
        Calendar::setDayOfYearForTest(kToday);
        auto rec = std::make_unique<eng::RecordingAudioEngine>(false);
        eng::AudioEngine::setShared(std::move(rec));
        AudioManager::getInstance().reset();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        guide_ = GuideEvents::record();
        telemetry_ = Telemetry::record();
        // Nothing here looks at pixels.
        director().setDrawEnabled(false);
    }

    void TearDown() override {
        director().setDrawEnabled(true);
        wipeGame();
        GuideEvents::setSink(nullptr);
        Telemetry::setSink(nullptr);
        AudioManager::getInstance().reset();
        eng::AudioEngine::setShared(nullptr);
        eng::KeyValueStore::setShared(nullptr);
        Calendar::setDayOfYearForTest(std::nullopt);
        LaunchFixture::TearDown();
    }

    // What the launch builds beyond the fixture's own wipe.
    static void wipeGame() {
        GameSceneManager::getInstance().resetForTest();
        GameUIManager::resetForTest();
        Gray_node::getInstance().resetForTest();
        EntityManager::getInstance().resetForTest();
        Game3DScene::getInstance().resetForTest();
    }

    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
    static UserManager& user() { return UserManager::getInstance(); }
    static GameSceneManager& driver() { return GameSceneManager::getInstance(); }
    static bool shows(const std::string& name) { return GameUIManager::get_win_status(name); }
    static DlgMenu* menu() { return GameUIManager::find<DlgMenu>("Menu"); }
    static DlgFight* fight() { return GameUIManager::find<DlgFight>("Fight"); }
    static DlgReadyFight* ready() { return GameUIManager::find<DlgReadyFight>("readyfight"); }
    static DlgSetters* settle() { return GameUIManager::find<DlgSetters>("settle"); }
    static DlgSearchBack* search() { return GameUIManager::find<DlgSearchBack>("SearchBack"); }
    static DlgEnds* ends() { return GameUIManager::find<DlgEnds>("ends"); }

    static std::string text(eng::ui::Widget* w) {
        auto* t = dynamic_cast<eng::ui::Text*>(w);
        return t ? t->getString() : "<no text>";
    }
    static std::string menuText(const std::string& name) { return text(menu()->widget(name)); }

    static void tap(eng::Node* n) {
        const auto p = n->convertToWorldSpaceAR({0, 0});
        director().injectTouch(eng::TouchPhase::Began, p);
        director().injectTouch(eng::TouchPhase::Ended, p);
    }

    // Steps frames until the condition holds or the limit runs out; returns
    // the frames stepped.
    template <class F>
    static int stepUntil(F done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            director().step(1);
            ++frames;
        }
        return frames;
    }

    // Kills every zombie still standing and adds up the coins they carry.
    void killAll() {
        for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight()->zombies)) {
            if (z->getState() == zombie_state::DIE) continue;
            rewards += z->_Rrewarddollar;
            driver().blowZombie(*z, 1e9);
        }
    }

    bool logged(int event, int value) const {
        const RecordingTelemetry::Record r{RecordingTelemetry::Record::Player, event, value};
        for (const auto& e : telemetry_->records)
            if (e == r) return true;
        return false;
    }

    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }

    // The menu's start button, then the preparation screen's Start; steps
    // through the day banner.
    void startDayFromMenu() {
        ASSERT_TRUE(shows("Menu"));
        menu()->btnListener("btn_begin");
        ASSERT_TRUE(shows("readyfight"));
        ASSERT_FALSE(shows("Menu"));
        ready()->GoFight();
        ASSERT_TRUE(shows("Fight"));
        ASSERT_FALSE(shows("readyfight"));
        stepUntil([] { return !fight()->game_pause; }, 48 * 10);
        ASSERT_FALSE(fight()->game_pause) << "the day banner never ended";
    }

    std::shared_ptr<RecordingGuideEvents> guide_;
    std::shared_ptr<RecordingTelemetry> telemetry_;
    double rewards = 0;
};

TEST_F(JourneyTest, FromLoadingThroughAWinALossAndTheWallToTheNewCycle) {
    // ---- A fresh store, past the tutorial, and the real start-up. The
    // first run is still to be completed, though a tutorial step is saved.
    store().setBool("GameFirst", true);
    store().setInt("guidestep", 99);
    store().setBool("frist_menu", false);
    launch(2024);
    ASSERT_EQ(gsm().get_state(), "scene");
    ASSERT_TRUE(shows("load"));
    EXPECT_TRUE(user().getOpenGameFirst());
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(user().getMineral(), 0);
    EXPECT_EQ(user().getDays(), 1);
    EXPECT_EQ(user().getTypeID(), 1);

    // ---- Loading: the bar, then the first-run logo, then the menu.
    const int loadFrames = stepUntil([] { return shows("Menu"); }, 48 * 10);
    ASSERT_TRUE(shows("Menu"));
    EXPECT_GE(loadFrames, 107 + 5 * 48 - 2);
    EXPECT_FALSE(shows("load"));
    EXPECT_FALSE(user().getOpenGameFirst());
    for (const char* name : {"gift", "Fight", "Survivor", "SearchBack", "readyfight"})
        EXPECT_TRUE(GameUIManager::find_window(name)) << name << " was not built ahead";
    EXPECT_FALSE(shows("Fight")) << "past the tutorial the menu does not jump into the battle";
    // Past the tutorial with no claim today: the daily login opens over the menu.
    EXPECT_TRUE(shows("evenry"));
    GameUIManager::hide_window("evenry");
    EXPECT_EQ(menuText("text_days"), "第1天");
    EXPECT_EQ(menuText("text_jinbi"), "2000");
    EXPECT_EQ(user().getEnterMenuCount(), 1);

    // ---- Preparation: buff 3 for coins and an air-raid charge for gems.
    // A scarred front line and one survivor, so the battle's store and the
    // repair both show; gems as though bought in the shop.
    user().setFrontCurHP(150);
    user().setHerolock({0, 0, 0, 0, 0, 1, 0, 0, 0});
    user().setMineral(100);
    menu()->btnListener("btn_begin");
    ASSERT_TRUE(shows("readyfight"));
    EXPECT_FALSE(shows("Menu"));
    auto* rf = ready();
    EXPECT_TRUE(rf->btnStart->button->isVisible());
    EXPECT_FALSE(shows("gift")) << "no pack is offered before the screen's tutorial ran";
    const int hz0 = user().getHZCount(), ll0 = user().getLLCount();
    rf->onBuys(rf->buyButtons[kBuff3 - 1], eng::ui::TouchEventType::ENDED);
    rf->onBuys(rf->buyButtons[kAirRaid - 1], eng::ui::TouchEventType::ENDED);
    EXPECT_EQ(user().getGold(), 2000 - 1000);
    EXPECT_EQ(user().getMineral(), 100 - 40);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 1, 0}));
    EXPECT_EQ(user().getHZCount(), hz0 + 1);
    EXPECT_EQ(user().getLLCount(), ll0);
    EXPECT_EQ(user().getBugKXCount(), 1);
    EXPECT_EQ(user().getBugLLCount(), 0);
    EXPECT_EQ(user().getBugBuff3Count(), 1);
    EXPECT_EQ(user().getBugBuff1Count() + user().getBugBuff2Count() + user().getBugBuff4Count(), 0);
    EXPECT_FALSE(rf->buyButtons[kBuff3 - 1]->isVisible());
    EXPECT_EQ(text(rf->labAirmout), std::to_string(hz0 + 1));
    EXPECT_EQ(text(rf->labplayMoney), "1000");
    EXPECT_EQ(text(rf->labplayZu), "60");

    // ---- Day 1 won: every zombie killed as it comes.
    rf->GoFight();
    ASSERT_TRUE(shows("Fight"));
    EXPECT_FALSE(shows("readyfight"));
    stepUntil([] { return !fight()->game_pause; }, 48 * 10);
    ASSERT_FALSE(fight()->game_pause);
    EXPECT_EQ(driver().typeID, 1);
    EXPECT_EQ(driver().days, 1);
    EXPECT_EQ(driver().curHP, 150);
    EXPECT_EQ(driver().rewordTimes, 2);
    // Day 1 of the first cycle: attacks sound but take nothing off the line.
    driver().blowWall(50);
    EXPECT_EQ(driver().curHP, 150);
    const int quota = driver().zombie_max_count;
    EXPECT_EQ(quota, 85);
    const int goldBeforeWin = user().getGold();
    stepUntil(
        [this] {
            killAll();
            return driver().zombie_cur_kill_count >= 85;
        },
        48 * 120);
    ASSERT_EQ(driver().zombie_cur_kill_count, 85);
    EXPECT_EQ(count("tenmoster"), 1);
    EXPECT_FALSE(shows("settle")) << "the survival banner plays first";
    stepUntil([] { return shows("settle"); }, 48 * 6);
    ASSERT_TRUE(shows("settle"));
    EXPECT_TRUE(shows("Fight")) << "the battle stays under the settlement";
    EXPECT_EQ(user().getDays(), 2);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
    const auto& won = settle()->data;
    ASSERT_EQ(won.size(), 5u);
    EXPECT_EQ(won.intAt(1), 1);
    EXPECT_EQ(won.intAt(2), 85);
    EXPECT_EQ(won.intAt(3), 85);
    EXPECT_NEAR(won.doubleAt(4), driver().game_time, 1e-9);
    EXPECT_GT(won.doubleAt(4), 0);
    const int earned = won.intAt(5);
    EXPECT_EQ(earned, driver().gold);
    EXPECT_EQ(earned, static_cast<int>(rewards));
    EXPECT_GT(earned, 0);
    EXPECT_TRUE(logged(4, 2)) << "the day reached";

    // ---- Settlement: the coins once, the line stored and repaired by
    // survivor 6's exploration value (10).
    EXPECT_EQ(user().getGold(), goldBeforeWin + earned);
    EXPECT_EQ(user().getFrontCurHP(), 150 + 10);
    settle()->onhides();
    EXPECT_TRUE(shows("SearchBack"));
    EXPECT_FALSE(shows("settle"));
    EXPECT_FALSE(shows("Fight"));
    EXPECT_EQ(user().getGold(), goldBeforeWin + earned) << "closing must not credit again";

    // ---- Exploration: one flip (survivor 6), doubled by buff 3.
    auto* sb = search();
    EXPECT_EQ(sb->times, 2);
    EXPECT_EQ(sb->search_count, 1);
    struct Stock {
        int gold, gems, ll, hz;
    };
    auto stock = [] { return Stock{user().getGold(), user().getMineral(), user().getLLCount(), user().getHZCount()}; };
    const Stock before = stock();
    tap(sb->pokers[0]);
    tap(sb->pokers[1]);
    director().step(int(0.4 * 48) + 2);
    const Stock after = stock();
    const int changes = (after.gold != before.gold) + (after.gems != before.gems) + (after.ll != before.ll) +
                        (after.hz != before.hz);
    EXPECT_EQ(changes, 1) << "exactly one card was granted";
    EXPECT_TRUE(after.gold == before.gold || after.gold == before.gold + 200);
    EXPECT_TRUE(after.gems == before.gems || after.gems == before.gems + 2);
    EXPECT_TRUE(after.ll == before.ll || after.ll == before.ll + 2);
    EXPECT_TRUE(after.hz == before.hz || after.hz == before.hz + 2);
    EXPECT_TRUE(sb->pokers[1]->isTouchEnabled()) << "no flip was left for a second card";
    stepUntil([] { return shows("Menu"); }, 48 * 2);
    ASSERT_TRUE(shows("Menu"));
    EXPECT_FALSE(shows("SearchBack"));
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
    EXPECT_EQ(menuText("text_days"), "第2天");
    EXPECT_EQ(menuText("text_qiangti"), "160");
    EXPECT_EQ(user().getEnterMenuCount(), 2);

    // ---- Day 2 on the front line, lost: buff 3 again, a few kills, then
    // the zombies at the line bring it down.
    menu()->btnListener("btn_begin");
    ASSERT_TRUE(shows("readyfight"));
    EXPECT_TRUE(ready()->buyButtons[kBuff3 - 1]->isVisible()) << "the won day used the buff up";
    const int goldBeforeBuff = user().getGold();
    ready()->onBuys(ready()->buyButtons[kBuff3 - 1], eng::ui::TouchEventType::ENDED);
    ASSERT_EQ(user().getGold(), goldBeforeBuff - 1000);
    ASSERT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 1, 0}));
    ready()->GoFight();
    ASSERT_TRUE(shows("Fight"));
    stepUntil([] { return !fight()->game_pause; }, 48 * 10);
    ASSERT_FALSE(fight()->game_pause);
    EXPECT_EQ(driver().typeID, 1);
    EXPECT_EQ(driver().days, 2);
    EXPECT_EQ(driver().curHP, 160);
    for (int i = 0; i < 48 * 3; ++i) {
        director().step(1);
        killAll();
    }
    const int kills = driver().zombie_cur_kill_count;
    EXPECT_GT(kills, 0);
    const int goldBeforeLoss = user().getGold();
    int blows = 0;
    while (user().getTypeID() == 1 && blows < 10) {
        driver().blowWall(50);
        ++blows;
    }
    EXPECT_EQ(blows, 4);
    EXPECT_EQ(driver().curHP, 0);
    EXPECT_EQ(user().getTypeID(), 2);
    EXPECT_EQ(user().getFrontCurHP(), 0);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
    EXPECT_EQ(user().getDays(), 2) << "a lost day is fought again";
    EXPECT_TRUE(fight()->game_pause);
    EXPECT_TRUE(logged(102, 2)) << "the day lost";
    ASSERT_TRUE(shows("gift"));
    auto* gift = GameUIManager::find_window("gift");
    ASSERT_EQ(gift->data.size(), 2u);
    EXPECT_EQ(gift->data.intAt(1), 7);
    EXPECT_EQ(gift->data.intAt(2), 1);

    // ---- The revive declined with the pack's close button.
    ASSERT_TRUE(dynamic_cast<DlgGift*>(gift));
    dynamic_cast<DlgGift*>(gift)->onClose();
    ASSERT_TRUE(shows("settle"));
    EXPECT_FALSE(fight()->isTickScheduled());
    const auto& lost = settle()->data;
    EXPECT_EQ(lost.intAt(1), 2);
    EXPECT_EQ(lost.intAt(2), kills);
    EXPECT_EQ(lost.intAt(3), 90);
    EXPECT_EQ(lost.intAt(6), 1);
    EXPECT_EQ(user().getGold(), goldBeforeLoss + driver().gold) << "a defeat credits the coins too";
    EXPECT_EQ(user().getFrontCurHP(), 0) << "no repair after a defeat";
    EXPECT_EQ(user().getWallCurHP(), 200);

    // ---- Settlement closes onto the story screen, whose tap leads home.
    settle()->onhides();
    ASSERT_TRUE(shows("ends"));
    EXPECT_FALSE(shows("settle"));
    EXPECT_FALSE(shows("Fight"));
    EXPECT_FALSE(shows("Menu"));
    EXPECT_FALSE(shows("gift")) << "the pack-2 offer waits for the story screen";
    ends()->onTap();
    EXPECT_TRUE(shows("Menu"));
    EXPECT_FALSE(shows("ends"));
    ASSERT_TRUE(shows("gift"));
    EXPECT_EQ(GameUIManager::find_window("gift")->data.intAt(1), 2);
    GameUIManager::hide_window("gift");
    EXPECT_EQ(menuText("text_days"), "第2天");
    EXPECT_EQ(menuText("text_qiangti"), "200") << "the menu now shows the wall";
    EXPECT_EQ(user().getTypeID(), 2);
    EXPECT_EQ(user().getEnterMenuCount(), 3);

    // ---- The next battle is on the wall; the pause panel's quit leaves it.
    startDayFromMenu();
    EXPECT_EQ(driver().typeID, 2);
    EXPECT_EQ(driver().days, 2);
    EXPECT_EQ(driver().curHP, user().getWallCurHP());
    driver().switchUI("Fight", "Menu");
    EXPECT_TRUE(shows("Menu"));
    EXPECT_FALSE(shows("Fight"));
    EXPECT_FALSE(fight()->isTickScheduled());
    EXPECT_EQ(user().getTypeID(), 2);
    EXPECT_EQ(user().getDays(), 2);

    // ---- Day 30 with a worn wall: the campaign-end panel and a new cycle.
    user().setDays(30);
    user().setWallCurHP(40);
    const int goldAtEnd = user().getGold();
    GameUIManager::hide_window("Menu");
    GameUIManager::show_window("Menu");
    auto* panel = menu()->widget("img_faild");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(menuText("keyword"), "第30天");
    tap(menu()->widget("btn_check"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(user().getDays(), 1);
    EXPECT_EQ(user().getTypeID(), 1);
    EXPECT_EQ(user().getFrontCurHP(), user().getFrontMaxHP());
    EXPECT_EQ(user().getWallCurHP(), user().getWallMaxHP());
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(user().getWallCurHP(), 200);
    EXPECT_EQ(store().getInt("zhoumu", 1), 2);
    EXPECT_EQ(user().getGold(), goldAtEnd);
    EXPECT_EQ(user().getHerolock(), (UserManager::Chart{0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(menuText("text_days"), "第1天");
    EXPECT_EQ(menuText("text_qiangti"), "200");

    // ---- Day 1 of the second cycle: the front line again, and now it
    // takes damage from the first day.
    startDayFromMenu();
    EXPECT_EQ(driver().typeID, 1);
    EXPECT_EQ(driver().days, 1);
    EXPECT_EQ(driver().curHP, 200);
    driver().blowWall(10);
    EXPECT_EQ(driver().curHP, 190);
}

}  // namespace
