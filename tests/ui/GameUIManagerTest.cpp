/*
 * Exercises the screen registry through real windows and scripted ones. A show hides the guide,
 * creates the window if needed, runs its show, then raises an "ow_" event and a telemetry record;
 * a hide runs onhide, then raises "hw_" and its record. Screens and event handlers may call the
 * registry again in the middle of this, so several tests pin the nested order. Results are read
 * from the fixture's recorders, the console lines and the children of the ui layer.
 */
#include "ui/GameUIManager.h"

#include "config/ContentTables.h"
#include "support/ScreenFixture.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/DlgMenu.h"
#include "ui/dlg/Dlgbase.h"

#include <gtest/gtest.h>

namespace {

using Rec = RecordingTelemetry::Record;
using Strings = std::vector<std::string>;

// A screen whose show and onhide run whatever the test hands it.
class ScriptedDlg : public Dlgbase {
public:
    std::function<void()> onShow;
    std::function<void()> onHide;
    void show() override {
        // The script runs after the base class has done its part, so it may hide this same screen
        // from inside its own show.
        Dlgbase::show();
        if (onShow) onShow();
    }
    void onhide(const ScreenData& arg) override {
        Dlgbase::onhide(arg);
        if (onHide) onHide();
    }
};

class GameUIManagerTest : public vtest::ScreenFixture {
protected:
    // Start-up loads the content tables before any screen is made; some
    // screens read them as they are built.
    static void SetUpTestSuite() {
        // gtest calls this static in place of the inherited one it hides, so the window would not
        // be opened without this call.
        ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        // The real menu's first visit would open the battle instead.
        eng::KeyValueStore::shared().setBool("frist_menu", false);
    }
    // Replaces a window's class with a scripted screen that has a view.
    ScriptedDlg* script(const std::string& name, std::optional<int> uid = std::nullopt) {
        // The factory outlives this call, so it shares a heap slot for the pointer. The caller
        // gets the first instance; if the window is destroyed and shown again, the registry builds
        // a fresh one without the scripts set on the old.
        auto holder = std::make_shared<ScriptedDlg*>(nullptr);
        GameUIManager::registerWindow(name, [holder, uid] {
            auto d = std::make_unique<ScriptedDlg>();
            d->view = eng::Node::create();
            d->uid = uid;
            *holder = d.get();
            return d;
        });
        // Runs the factory at once; for a window that already exists nothing is made and the
        // holder would stay null.
        GameUIManager::create_window(name);
        return *holder;
    }
    // Children come in draw order, so the last one is on top.
    std::vector<eng::Node*> uiChildren() {
        std::vector<eng::Node*> out;
        for (auto& c : LayerManager::getInstance().get_layer_ui()->getChildren()) out.push_back(c.get());
        return out;
    }
};

} // namespace

TEST_F(GameUIManagerTest, TheSixteenWindowsAreRegisteredAndASecondInitChangesNothing) {
    EXPECT_EQ(GameUIManager::get_All_windwos(),
              (Strings{"BattleHall", "CommandCenter", "Fight", "Menu", "SearchBack", "Shop", "Survivor", "ends",
                       "evenry", "gametip", "gift", "guide", "load", "readyfight", "settle", "tip"}));
    GameUIManager::__init();
    EXPECT_TRUE(printed("UI manager has been initialized!"));
    EXPECT_EQ(GameUIManager::get_All_windwos().size(), 16u);
}

TEST_F(GameUIManagerTest, EveryRegisteredWindowBuildsFromItsLayoutWithACloseButton) {
    for (const auto& name : GameUIManager::get_All_windwos()) {
        SCOPED_TRACE(name);
        // A repeated create returns null, so the windows must not exist yet; the fixture's reset
        // sees to that.
        auto* dlg = GameUIManager::create_window(name);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->view);
        EXPECT_FALSE(dlg->isBeShowing());
        if (name != "guide") {
            EXPECT_TRUE(dlg->_widget);
        }
    }
    // No layout lacked its button or its file.
    EXPECT_EQ(lines_->size(), 0u) << (lines_->empty() ? "" : lines_->front());
    EXPECT_EQ(GameUIManager::find_window("load")->uid, 1);
    EXPECT_EQ(GameUIManager::find_window("evenry")->uid, 2);
    EXPECT_EQ(GameUIManager::find_window("Menu")->uid, 3);
    // A window without a uid records no telemetry, which the nested tests below rely on.
    EXPECT_FALSE(GameUIManager::find_window("Fight")->uid);
}

TEST_F(GameUIManagerTest, UnregisteredNamesPrintTheirOperationAndDoNothing) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // DESTROY is tried with Menu, which is registered but not created: the same message covers
    // both states.
    const Case cases[] = {
        {[] { EXPECT_EQ(GameUIManager::create_window("dis"), nullptr); }, "没有初始化 CREATE：dis"},
        {[] { GameUIManager::hide_window("skll"); }, "没有初始化 HIDE：skll"},
        {[] { EXPECT_FALSE(GameUIManager::destroy_window("Menu")); }, "没有初始化 DESTROY：Menu"},
        {[] { GameUIManager::show_window("getitem"); }, "没有初始化 SHOW：getitem"},
        {[] { GameUIManager::setshow_window("getitem", {1}); }, "没有初始化 SET_SHOW：getitem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared before each call, so the CREATE line checked after the loop comes from the last
        // case, setshow_window.
        lines_->clear();
        c.call();
        EXPECT_TRUE(printed(c.line));
    }
    // The shows got as far as creating, then stopped.
    EXPECT_TRUE(printed("没有初始化 CREATE：getitem"));
    EXPECT_TRUE(GameUIManager::get_all_inshow().empty());
    // Nothing was shown, so no tutorial event went out.
    EXPECT_TRUE(guide_->events.empty());
    EXPECT_TRUE(telemetry_->records.empty());
}

TEST_F(GameUIManagerTest, BeforeInitEveryNameIsUnregistered) {
    GameUIManager::resetForTest();
    EXPECT_EQ(GameUIManager::create_window("Menu"), nullptr);
    EXPECT_TRUE(printed("没有初始化 CREATE：Menu"));
}

TEST_F(GameUIManagerTest, ShowOfAnUncreatedWindowCreatesItPlaysTheChangeSoundAndRaisesItsHooks) {
    GameUIManager::show_window("Menu");
    // The guide was not created either, so the hide that precedes the show prints its line and the
    // show goes on.
    EXPECT_TRUE(printed("没有初始化 HIDE：guide"));
    EXPECT_TRUE(printed("没有初始化 SHOW：Menu"));
    auto* menu = GameUIManager::find_window("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isBeShowing());
    EXPECT_EQ(menu->view->getParent(), LayerManager::getInstance().get_layer_ui().get());
    EXPECT_EQ(menu->view->getLocalZOrder(), 50);
    EXPECT_EQ(menu->view->getPosition(), eng::Vec2(320, 568));
    EXPECT_EQ(audio_->effectsPlayed(), Strings{"sounds/change.mp3"});
    EXPECT_EQ(guide_->events, Strings{"ow_Menu"});
    // The record holds the kind, the screen's uid, and 1 for a show or 2 for a hide.
    EXPECT_EQ(telemetry_->records, (std::vector<Rec>{{Rec::UI, 3, 1}}));

    // With data: no change sound.
    GameUIManager::setshow_window("gift", {8});
    EXPECT_EQ(audio_->effectsPlayed().size(), 1u);
    // gift takes its uid from the data: 8 gives 11, and 2 gives 16 in a later test.
    EXPECT_EQ(telemetry_->records.back(), (Rec{Rec::UI, 11, 1}));
    EXPECT_EQ(GameUIManager::get_all_inshow(), (Strings{"Menu", "gift"}));
}

TEST_F(GameUIManagerTest, AShowFirstHidesTheGuideOnceItExists) {
    GameUIManager::create_window("guide");
    GameUIManager::show_window("Shop");
    EXPECT_EQ(guide_->events, (Strings{"hw_guide", "ow_Shop"}));
    EXPECT_FALSE(printed("没有初始化 HIDE：guide"));
    // The guide has no telemetry id.
    EXPECT_TRUE(telemetry_->records.empty());
}

TEST_F(GameUIManagerTest, AGuideOpenedByATutorialEventEndsAboveTheNewScreen) {
    // The event comes after Menu's view is attached, so a guide shown from it is attached later
    // and ends up last.
    guide_->onEvent = [](const std::string& e) {
        if (e == "ow_Menu") GameUIManager::show_window("guide");
    };
    GameUIManager::create_window("guide");
    GameUIManager::show_window("Menu");
    auto kids = uiChildren();
    ASSERT_GE(kids.size(), 2u);
    EXPECT_EQ(kids.back(), GameUIManager::find_window("guide")->view.get());
}

TEST_F(GameUIManagerTest, MenuThatOpensTheBattleFromItsShowGivesTheNestedOrder) {
    auto* menu = script("Menu", 3);
    menu->onShow = [] {
        GameUIManager::hide_window("Menu");
        GameUIManager::show_window("Fight");
    };
    GameUIManager::show_window("Menu");
    // Menu's show has not returned when the script runs, so hw_Menu and ow_Fight come before
    // ow_Menu. The telemetry has the same order, but Fight has no uid and leaves no record: {3, 2}
    // for the hide, then {3, 1} for the outer show.
    EXPECT_EQ(guide_->events, (Strings{"hw_Menu", "ow_Fight", "ow_Menu"}));
    EXPECT_EQ(telemetry_->records, (std::vector<Rec>{{Rec::UI, 3, 2}, {Rec::UI, 3, 1}}));
    // Menu is listed before its show runs; otherwise the outer call would put it back after the
    // nested hide.
    EXPECT_EQ(GameUIManager::get_all_inshow(), Strings{"Fight"});
    EXPECT_FALSE(menu->isBeShowing());
    EXPECT_TRUE(GameUIManager::find_window("Fight")->isBeShowing());
}

TEST_F(GameUIManagerTest, NestedCallsFromOnhideAndFromEventsFinishTheirOwnSteps) {
    auto* shop = script("Shop");
    shop->onHide = [] { GameUIManager::show_window("Menu"); };
    guide_->onEvent = [](const std::string& e) {
        // The tutorial destroys a screen while its own show is running.
        if (e == "ow_Menu") GameUIManager::destroy_window("Menu");
    };
    GameUIManager::show_window("Shop");
    guide_->events.clear();
    telemetry_->records.clear();
    GameUIManager::hide_window("Shop");
    // Hiding Shop runs onHide, which shows Menu, whose event destroys it; after that the hide of
    // Shop raises hw_Shop. The destroy itself raises no hw_Menu.
    EXPECT_EQ(guide_->events, (Strings{"ow_Menu", "hw_Shop"}));
    // The outer show still records its open from the screen it showed.
    EXPECT_EQ(telemetry_->records, (std::vector<Rec>{{Rec::UI, 3, 1}}));
    EXPECT_EQ(GameUIManager::find_window("Menu"), nullptr);
    EXPECT_TRUE(GameUIManager::get_all_inshow().empty());
}

TEST_F(GameUIManagerTest, TheInShowListFollowsTheRegistryNotTheScreensOwnHide) {
    GameUIManager::show_window("Shop");
    GameUIManager::show_window("tip");
    GameUIManager::show_window("Shop");
    // Showing Shop twice lists it once.
    EXPECT_EQ(GameUIManager::get_all_inshow(), (Strings{"Shop", "tip"}));
    // A screen closing itself stays listed.
    GameUIManager::find_window("tip")->onhide();
    EXPECT_TRUE(GameUIManager::get_win_status("tip"));
    GameUIManager::hide_window("Shop");
    EXPECT_EQ(GameUIManager::get_all_inshow(), Strings{"tip"});
    EXPECT_EQ(GameUIManager::find_visible_window("Shop"), nullptr);
    EXPECT_TRUE(GameUIManager::destroy_window("tip"));
    EXPECT_TRUE(GameUIManager::get_all_inshow().empty());
    // A destroy drops the screen as well as its entry, so a pointer from find_window must not be
    // kept across it.
    EXPECT_EQ(GameUIManager::find_window("tip"), nullptr);
    // Its next show builds it anew.
    GameUIManager::show_window("tip");
    EXPECT_NE(GameUIManager::find_window("tip"), nullptr);
}

TEST_F(GameUIManagerTest, HidingACreatedScreenThatIsNotShownStillRaisesItsHooks) {
    GameUIManager::create_window("load");
    EXPECT_TRUE(guide_->events.empty());
    EXPECT_TRUE(telemetry_->records.empty());
    GameUIManager::hide_window("load");
    EXPECT_EQ(guide_->events, Strings{"hw_load"});
    EXPECT_EQ(telemetry_->records, (std::vector<Rec>{{Rec::UI, 1, 2}}));
}

TEST_F(GameUIManagerTest, LaterAttachedScreensDrawOnTopAndAReshownOneComesUp) {
    GameUIManager::show_window("Shop");
    GameUIManager::show_window("tip");
    // These pointers are compared again after a hide and a show, which works because hiding keeps
    // the same view.
    auto* shop = GameUIManager::find_window("Shop")->view.get();
    auto* tip = GameUIManager::find_window("tip")->view.get();
    EXPECT_EQ(uiChildren().back(), tip);
    // Already showing: stays where it is, but its hooks run again.
    GameUIManager::show_window("Shop");
    EXPECT_EQ(uiChildren().back(), tip);
    EXPECT_EQ(guide_->events.back(), "ow_Shop");
    GameUIManager::hide_window("Shop");
    GameUIManager::show_window("Shop");
    EXPECT_EQ(uiChildren().back(), shop);
}

TEST_F(GameUIManagerTest, DataStaysAfterAHideExceptWhereTheScreenClearsIt) {
    GameUIManager::setshow_window("settle", {1, 80, 85});
    GameUIManager::hide_window("settle");
    GameUIManager::show_window("settle");
    // intAt counts from 1: index 3 of {1, 80, 85} is 85.
    EXPECT_EQ(GameUIManager::find_window("settle")->data.intAt(3), 85);

    GameUIManager::setshow_window("gift", {2});
    EXPECT_EQ(GameUIManager::find_window("gift")->uid, 16);
    // The uid is checked before this, since hiding gift clears the data it comes from.
    GameUIManager::hide_window("gift");
    EXPECT_TRUE(GameUIManager::find_window("gift")->data.isNone());
    // Packs without an id record nothing.
    telemetry_->records.clear();
    GameUIManager::setshow_window("gift", {5});
    GameUIManager::hide_window("gift");
    EXPECT_TRUE(telemetry_->records.empty());
}

TEST_F(GameUIManagerTest, CreatingAheadRecordsNothingAndACreatedNameIsNotMadeTwice) {
    auto* first = GameUIManager::create_window("Fight");
    ASSERT_NE(first, nullptr);
    // Null here means the window exists already, the same answer as for an unregistered name;
    // find_window tells them apart.
    EXPECT_EQ(GameUIManager::create_window("Fight"), nullptr);
    EXPECT_EQ(GameUIManager::find_window("Fight"), first);
    EXPECT_TRUE(guide_->events.empty());
    EXPECT_TRUE(telemetry_->records.empty());
    EXPECT_NE(GameUIManager::find<DlgFight>("Fight"), nullptr);
    // The typed find checks the class and gives null for a mismatch rather than a wrongly typed
    // pointer.
    EXPECT_EQ(GameUIManager::find<DlgMenu>("Fight"), nullptr);
}
