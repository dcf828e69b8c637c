/*
 * Raises named events at the tutorial manager and checks which guide sequence opens, how the
 * current step moves on and when it is stored. Events go through the GuideEvents sink to the
 * manager, which opens the "guide" window, and a recording window notes the sequence id it was
 * given. The manager takes its step from the key-value store in init, so a stored step must be
 * written before that call. Further tests load damaged table files, check the pause inside a
 * running battle and check how start-up connects the manager.
 */
#include "manager/GuideManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "config/ContentFixture.h"
#include "config/GuideConfig.h"
#include "config/GuideUIConfig.h"
#include "core/LaunchFixture.h"
#include "engine/KeyValueStore.h"
#include "manager/GuideTables.h"
#include "manager/UserManager.h"
#include "support/ScreenFixture.h"

namespace {

// Notes every show of a window and the data it came with.
class NotingScreen : public Dlgbase {
public:
    // The list belongs to the fixture and must outlive the window.
    explicit NotingScreen(std::vector<int>* shows) : shows_(shows) {}
    void show() override {
        // A show without data is noted as 0, the fallback, so the list gains an entry for every
        // show.
        shows_->push_back(data.asInt(0));
        isShowing = true;
    }
    void onhide(const ScreenData& arg) override {
        // The flag has to drop here, because the manager leaves an overlay that is still showing
        // alone and later events would then open nothing.
        isShowing = false;
        Dlgbase::onhide(arg);
    }

private:
    std::vector<int>* shows_;
};

// The shipped trigger table over an in-memory store, with a noting "guide"
// window and every guide sequence id present, so each show carries its id.
class GuideManagerTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameUIManager::registerWindow("guide", [this] { return std::make_unique<NotingScreen>(&guideShows); });
        // Shop and Menu write to a list of their own, so guideShows holds nothing but shows of the
        // overlay.
        GameUIManager::registerWindow("Shop", [this] { return std::make_unique<NotingScreen>(&otherShows); });
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<NotingScreen>(&otherShows); });
        // The manager is a singleton and would otherwise bring the step of the previous test
        // along.
        mgr().resetForTest();
    }
    void TearDown() override {
        mgr().resetForTest();
        ScreenFixture::TearDown();
    }

    static GuideManager& mgr() { return GuideManager::getInstance(); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    void start() {
        mgr().init();
        // Runs after init and fills in only the ids that are not there yet, so sequences already
        // present are kept.
        for (int id : {1, 2, 3, 4, 5, 51, 6, 7, 8, 9, 10, 11, 111, 12, 13, 14, 15})
            if (!data_guideUIConfig.count(id)) guideUIConfig({id, 1, {}, {}});
        // From here on raised events reach the manager; nothing raised earlier can advance a step.
        GuideEvents::setManager(GuideManager::sink());
    }

    // One event on a day, with the overlay down before it.
    void raiseOn(int day, const std::string& event) {
        // The day is set first, because the step conditions are checked at the moment the event is
        // raised.
        UserManager::getInstance().setDays(day);
        // The window is looked up first, because before the first show there is nothing to hide.
        if (GameUIManager::find_window("guide")) GameUIManager::hide_window("guide");
        // Cleared after the hide, so the list holds only what the coming event shows.
        guideShows.clear();
        GuideEvents::raise(event);
    }

    std::vector<int> guideShows;
    std::vector<int> otherShows;
};

} // namespace

TEST_F(GuideManagerTest, AFirstRunStartsAtStepOneAndStoresNothing) {
    start();
    EXPECT_EQ(mgr().gstep, 1);
    EXPECT_FALSE(store().has("guidestep"));
    EXPECT_EQ(mgr().alwaysList.size(), 5u);
    EXPECT_TRUE(printed("GuideManager always steps: 5"));
    // With nothing stored the report carries 0, although the current step is 1. After a restart it
    // carries the stored step, as the test with step 8 shows.
    const RecordingTelemetry::Record reported{RecordingTelemetry::Record::Player, 3, 0};
    ASSERT_FALSE(telemetry_->records.empty());
    EXPECT_EQ(telemetry_->records.front(), reported);
}

TEST_F(GuideManagerTest, TheLinearTutorialWalksItsTwelveStepsByDayAndEvent) {
    start();
    struct Case {
        int day;
        const char* event;
        int sequence;
        int stored;  // 0: not stored yet
    };
    // The stored number lags behind the current one, because only some steps save, and those write
    // the step that comes next. After the second day 2 case the current step is 6 but 5 is stored;
    // the third case moves on to 7 and stores 7. Sequence ids are not step numbers either: step 6
    // shows sequence 51.
    const Case cases[] = {
        {1, "start_fight", 1, 0},      {1, "warning", 2, 0},         {1, "tenmoster", 3, 0},
        {2, "ow_Menu", 4, 5},          {2, "start_fight", 5, 5},     {2, "show_rocketend", 51, 7},
        {3, "ow_Menu", 6, 8},          {3, "start_fight", 11, 8},    {3, "show_cannonend", 111, 10},
        {4, "ow_Menu", 12, 11},        {4, "start_fight", 13, 12},   {5, "ow_Menu", 14, 13},
    };
    int step = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " on day " + std::to_string(c.day));
        // The same event a day early waits.
        if (c.day > 1) {
            // Right event, wrong day: the step must wait and not be skipped.
            raiseOn(c.day - 1, c.event);
            EXPECT_EQ(mgr().gstep, step);
        }
        raiseOn(c.day, c.event);
        ++step;
        EXPECT_EQ(mgr().gstep, step);
        EXPECT_EQ(guideShows, std::vector<int>{c.sequence});
        EXPECT_EQ(store().getInt("guidestep", 0), c.stored);
        // Played once: the same event again shows nothing.
        raiseOn(c.day, c.event);
        EXPECT_TRUE(guideShows.empty());
    }
    // Finished: no record has step 13.
    for (const char* e : {"start_fight", "ow_Menu", "warning"}) raiseOn(1, e);
    EXPECT_EQ(mgr().gstep, 13);
    EXPECT_TRUE(guideShows.empty());
}

TEST_F(GuideManagerTest, ARestartResumesAtTheStoredStep) {
    // Must be in the store before start(), which reads it through init.
    store().setInt("guidestep", 8);
    start();
    EXPECT_EQ(mgr().gstep, 8);
    EXPECT_EQ(telemetry_->records.front(), (RecordingTelemetry::Record{RecordingTelemetry::Record::Player, 3, 8}));
    raiseOn(3, "start_fight");
    EXPECT_EQ(guideShows, std::vector<int>{11});
    EXPECT_EQ(mgr().gstep, 9);
    // Another restart at this point would play step 8 again, since step 9 exists only in memory.
    EXPECT_EQ(store().getInt("guidestep", 0), 8) << "step 8 does not save";
}

TEST_F(GuideManagerTest, PastTheTutorialOnlyTheAlwaysStepsFire) {
    // One past the last of the twelve steps, which is what a finished tutorial stores.
    store().setInt("guidestep", 13);
    start();
    raiseOn(1, "start_fight");
    raiseOn(2, "ow_Menu");
    EXPECT_TRUE(guideShows.empty());
    // An always step fires without touching the current step or the stored one, as the next two
    // checks confirm.
    raiseOn(1, "ow_Shop");
    EXPECT_EQ(guideShows, std::vector<int>{10});
    EXPECT_EQ(mgr().gstep, 13);
    EXPECT_EQ(store().getInt("guidestep", 0), 13);
}

TEST_F(GuideManagerTest, AnAlwaysStepFiresWhileItsFlagHoldsAndOnceWhileTheOverlayShows) {
    start();
    const struct {
        const char* event;
        const char* flag;
        int sequence;
    } always[] = {{"ow_BattleHall", "frist_battlehall", 7},
                  {"ow_Survivor", "frist_survivor", 8},
                  {"ow_readyfight", "frist_readyfight", 9},
                  {"ow_Shop", "frist_shop", 10},
                  {"mg_first_superheat", "mg_first_superheat", 15}};
    for (const auto& a : always) {
        SCOPED_TRACE(a.event);
        raiseOn(3, a.event);
        // Raised twice with the overlay taken down in between. The list is cleared each time, so
        // its one entry comes from the second raise and shows that the step repeats.
        raiseOn(3, a.event);
        EXPECT_EQ(guideShows, std::vector<int>{a.sequence});
        // Raised again while the overlay is up: it is left alone.
        GuideEvents::raise(a.event);
        EXPECT_EQ(guideShows, std::vector<int>{a.sequence});
        // The flag was never written before this, and an absent flag reads true, so only an
        // explicit false stops the step.
        store().setBool(a.flag, false);
        raiseOn(3, a.event);
        EXPECT_TRUE(guideShows.empty());
    }
    // Five always steps have fired and the linear tutorial has not moved.
    EXPECT_EQ(mgr().gstep, 1);
    EXPECT_FALSE(store().has("guidestep"));
}

TEST_F(GuideManagerTest, TheOverlaysOwnEventsMatchNothing) {
    store().setInt("guidestep", 4);
    start();
    raiseOn(2, "ow_Menu");
    // The show raised "ow_guide" inside the step; nothing else was shown.
    EXPECT_EQ(guideShows, std::vector<int>{4});
    EXPECT_EQ(mgr().gstep, 5);
    bool sawOwnShow = false;
    // Opening the window raises an event of its own while the step is still being handled. It has
    // to reach the recorder without advancing the step a second time.
    for (const auto& e : guide_->events) sawOwnShow |= e == "ow_guide";
    EXPECT_TRUE(sawOwnShow) << "the recorder put in before the manager still hears";
}

TEST_F(GuideManagerTest, ConditionsCompareByTheirSign) {
    const struct {
        std::optional<double> value;
        const char* sign;
        double right;
        bool holds;
    } cases[] = {
        {2.0, "==", 2, true},        {2.0, "==", 3, false},       {2.0, "~=", 3, true},
        {2.0, "~=", 2, false},       {2.0, "<", 3, true},         {3.0, "<", 3, false},
        {3.0, "<=", 3, true},        {4.0, ">", 3, true},         {3.0, ">", 3, false},
        {3.0, ">=", 3, true},        {2.0, ">=", 3, false},       {2.0, "=", 9, true},
        {std::nullopt, "==", 0, false}, {std::nullopt, "~=", 0, true}, {std::nullopt, "<", 1e9, false},
        {std::nullopt, ">=", -1e9, false},
    };
    // A missing value is not treated as 0: it fails "<" 1e9 and ">=" -1e9, both of which 0 would
    // pass. Only "~=" holds for it. An unknown sign such as "=" counts as true, so 2 "=" 9 holds.
    for (const auto& c : cases)
        EXPECT_EQ(GuideManager::getResult(c.value, c.sign, c.right), c.holds)
            << (c.value ? std::to_string(*c.value) : "absent") << " " << c.sign << " " << c.right;
    // A known key that was never set still gives a number, whereas an unknown key, "level" below,
    // gives no value at all.
    EXPECT_EQ(mgr().getValueByKey("towermax"), 0.0);
    EXPECT_EQ(mgr().getValueByKey("battleid"), 0.0);
    EXPECT_EQ(mgr().getValueByKey("frist_shop"), 1.0) << "an absent flag reads true";
    UserManager::getInstance().setEnterMenuCount(6);
    EXPECT_EQ(mgr().getValueByKey("menucount"), 6.0);
    EXPECT_FALSE(mgr().getValueByKey("level").has_value());
}

TEST_F(GuideManagerTest, HidesAndOperationsOnWindowsThatAreNotShowingDoNothing) {
    start();
    GuideAction hide{"dlg", "guide", "hide", {}};
    GuideAction fun{"fun", "Fight", "onPause", {}};
    GuideAction eff{"eff", "getitem", "hide", {}};
    // None of these windows has been created. Hiding or calling one must not create it as a side
    // effect, which the null lookups check.
    mgr().runAct({hide, fun, eff, GuideAction{"sound", "guide", "show", {}}});
    EXPECT_EQ(GameUIManager::find_window("guide"), nullptr);
    EXPECT_EQ(GameUIManager::find_window("Fight"), nullptr);
    // A show without a sequence id goes without data.
    mgr().runAct({GuideAction{"dlg", "guide", "show", {}}});
    EXPECT_EQ(guideShows, std::vector<int>{0});
    // Another window is handed the first element itself.
    mgr().runAct({GuideAction{"dlg", "Shop", "show", ScreenData{42}}});
    // The value arrives unchanged, not as the id of a guide sequence.
    EXPECT_EQ(otherShows, std::vector<int>{42});
}

// The tables as files: a broken record is left out, a broken file empties its
// table, and the game goes on either way.
TEST_F(GuideManagerTest, BrokenTutorialFilesAreReportedAndLeftOut) {
    // The files below are read from this temporary root, so the loader sees only what the test
    // writes.
    content_test::TempDataRoot root;
    root.write("data_guideConfig.json",
               R"([{"stepid": 1, "keyevent": "start_fight"},
                   {"keyevent": "ow_Menu"},
                   {"stepid": 2, "keyevent": "warning", "condition": [{"key": "days", "sign": "=="}]},
                   {"stepid": -1, "keyevent": "ow_Shop", "action": "show"}])");
    root.write("data_guideUIConfig.json",
               R"([{"id": 1, "totalSteps": 1, "steps": [{"step": 1, "gtype": "mask", "points": [[320, 284]]}],
                    "callback": [["hide_window", "guide"]]},
                   {"id": 2, "totalSteps": 1, "callback": [["launchMissiles"]]},
                   {"id": 3, "steps": [{"step": 1, "gtype": "mask", "points": [[1]]}]},
                   {"id": 4, "totalSteps": 1, "steps": [{"step": 1, "gtype": "callback"}]}])");
    // Bad records do not make the load fail; the return value is about whole files, as the second
    // load shows.
    EXPECT_TRUE(loadGuideTables());
    EXPECT_EQ(data_guideConfigs.size(), 1u);
    EXPECT_TRUE(data_guideConfigs.count(1));
    // The messages number the records from 1 in file order, not by their id.
    EXPECT_TRUE(printed("data/data_guideConfig.json: record 2 has no whole `stepid`, left out"));
    EXPECT_TRUE(printed(
        "data/data_guideConfig.json: record 3 condition on `days` has no number or boolean `value`, left out"));
    EXPECT_TRUE(printed("data/data_guideConfig.json: record 4 `action` is not a list, left out"));
    // Only id 1 is kept, so id 4 is out as well, although no message is checked for it.
    ASSERT_EQ(data_guideUIConfig.size(), 1u);
    EXPECT_TRUE(data_guideUIConfig.at(1).callback);
    EXPECT_TRUE(printed("data/data_guideUIConfig.json: record 2 `callback`: unknown function \"launchMissiles\", left out"));
    EXPECT_TRUE(printed("data/data_guideUIConfig.json: record 3 a point is not {x, y}, left out"));

    // One file is cut off in the middle of a record and the other is deleted. Both have to empty
    // their table, including the record that the load above had put there.
    root.write("data_guideConfig.json", "[{\"stepid\": 1,");
    std::remove((std::filesystem::path(eng::FileUtils::assetRoot()) / "data" / "data_guideUIConfig.json").c_str());
    EXPECT_FALSE(loadGuideTables());
    EXPECT_TRUE(data_guideConfigs.empty());
    EXPECT_TRUE(data_guideUIConfig.empty());
    // The tutorial is simply off.
    mgr().init();
    GuideEvents::setManager(GuideManager::sink());
    raiseOn(1, "start_fight");
    EXPECT_TRUE(guideShows.empty());
    EXPECT_EQ(mgr().gstep, 1);
}

// A corrupt stored step never makes an always step current.
TEST_F(GuideManagerTest, ANegativeStoredStepFiresNoAlwaysStepAsLinear) {
    store().setInt("guidestep", -4);
    start();
    // Closes the usual way for this event to fire. A show could then come only from the stored -4
    // being matched as a current step against an always record.
    store().setBool("frist_shop", false);
    raiseOn(1, "ow_Shop");
    EXPECT_TRUE(guideShows.empty());
    // The odd value is kept as it is, not reset to 1.
    EXPECT_EQ(mgr().gstep, -4);
}

namespace {
class GuideBattleTest : public vtest::BattleFixture {
protected:
    // The manager is reset while the battle fixture is still in place.
    void TearDown() override {
        GuideManager::getInstance().resetForTest();
        BattleFixture::TearDown();
    }
};
} // namespace

TEST_F(GuideBattleTest, TheWarningOnDayOnePausesTheBattleBeforeItsSequenceShows) {
    startBattle(1);
    ASSERT_FALSE(fight()->game_pause);
    GuideManager::getInstance().init();
    // Steps from 1 to 2 without an event, so that "warning" is what the tutorial waits for next.
    GuideManager::getInstance().nextStep(false);
    ASSERT_EQ(GuideManager::getInstance().gstep, 2);
    // The flag is filled from inside show(). Looking at the pause only after the raise could not
    // tell whether it came before the window opened.
    bool pausedAtShow = false;
    // The factory and the window refer to a local variable of this test, so neither may be used
    // once the test body has ended.
    GameUIManager::registerWindow("guide", [&] {
        struct Probe : Dlgbase {
            bool* seen;
            explicit Probe(bool* s) : seen(s) {}
            void show() override {
                *seen = GameUIManager::find<DlgFight>("Fight")->game_pause;
                isShowing = true;
            }
        };
        return std::make_unique<Probe>(&pausedAtShow);
    });
    GuideEvents::setManager(GuideManager::sink());
    GuideEvents::raise("warning");
    EXPECT_TRUE(pausedAtShow);
    EXPECT_TRUE(fight()->game_pause);
    EXPECT_EQ(GuideManager::getInstance().gstep, 3);
}

namespace {
class GuideLaunchTest : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // Start-up reads and writes this in-memory store, so no saved progress affects the test or
        // is changed by it.
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    }
    void TearDown() override {
        // The windows go first, while the sink and the store they may use are still set.
        GameUIManager::resetForTest();
        LaunchFixture::TearDown();
        GuideEvents::setSink(nullptr);
        eng::KeyValueStore::setShared(nullptr);
    }
};
} // namespace

TEST_F(GuideLaunchTest, TheStartUpPutsTheManagerInAndARecorderStillHears) {
    // The recorder is in place before start-up installs the manager, and it must go on hearing
    // events afterwards.
    auto watching = GuideEvents::record();
    launch();
    EXPECT_EQ(GuideEvents::sink().get(), &GuideManager::getInstance());
    EXPECT_EQ(GuideManager::getInstance().gstep, 1);
    EXPECT_FALSE(data_guideConfigs.empty());
    ASSERT_FALSE(watching->events.empty());
    EXPECT_EQ(watching->events.back(), "ow_load");
    GameStartup::resetForTest();
    // Resetting start-up takes the manager out of the sink again and empties the tables, so
    // neither carries over into another test.
    EXPECT_NE(GuideEvents::sink().get(), &GuideManager::getInstance());
    EXPECT_TRUE(data_guideConfigs.empty());
}
