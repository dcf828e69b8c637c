// The main menu: what it reads from the profile at each show, the research
// bar, the weather, the red dots, the first-visit jump, the campaign end and
// the new cycle, the button routes and the back key.
#include "ui/dlg/DlgMenu.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "config/ContentTables.h"
#include "config/TipList.h"
#include "engine/KeyValueStore.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Calendar.h"
#include "utils/KeypadMainLayer.h"

namespace {

using eng::ui::LoadingBar;
using eng::ui::Text;

// Fixed day of the year. A daily claim stored with this number counts as made today.
constexpr int kToday = 120;
// The windows the buttons open, plus Fight for the first-visit jump. The button test also hides
// whichever of these are open between its cases, so a new route belongs here too.
constexpr const char* kRoutes[] = {"readyfight", "BattleHall", "Survivor", "Shop", "tip", "evenry", "gift", "Fight"};

// Tests write the profile through UserManager or the key-value store, show the menu, and read its
// widgets by name. One menu window lives through a whole test, so tests with several cases either
// hide and show it again or call updateUI(); state that the menu does not reset carries over from
// case to case.
class DlgMenuTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        loadContentTables();
        Calendar::setDayOfYearForTest(kToday);
        KeypadMainLayer::getInstance().init();
        // The screens the menu leads to are stand-ins that keep their data.
        for (const char* name : kRoutes) {
            GameUIManager::registerWindow(name, [] { return Dlgbase::create(); });
        }
        // Past the first visit unless a test says otherwise.
        eng::KeyValueStore::shared().setBool("frist_menu", false);
    }
    // The fixed day is global state, so it is cleared here or it would reach the tests that run
    // afterwards.
    void TearDown() override {
        Calendar::setDayOfYearForTest(std::nullopt);
        ScreenFixture::TearDown();
    }

    // Returns the menu even if the show ended in the jump to the battle and the menu is hidden
    // again. The helpers below use menu() without a check, so the window must exist before they
    // are called.
    DlgMenu* showMenu() {
        GameUIManager::show_window("Menu");
        return GameUIManager::find<DlgMenu>("Menu");
    }
    DlgMenu* menu() { return GameUIManager::find<DlgMenu>("Menu"); }
    // A missing label gives a marker string with its name, so the comparison fails readably
    // instead of crashing.
    std::string text(const std::string& name) {
        auto* t = dynamic_cast<Text*>(menu()->widget(name));
        return t ? t->getString() : "<missing " + name + ">";
    }
    LoadingBar* bar(const std::string& name) { return dynamic_cast<LoadingBar*>(menu()->widget(name)); }
    // A missing widget reads as hidden, so a false result alone does not prove the widget exists;
    // the layout test pins the names.
    bool visible(const std::string& name) {
        auto* w = menu()->widget(name);
        return w && w->isVisible();
    }
    // The buildings each hold a child with the same name, so the search starts at the building and
    // not at the menu's root.
    bool dot(int build) {
        auto* holder = menu()->widget("build" + std::to_string(build));
        auto* d = holder ? eng::ui::LayoutReader::seekWidgetByName(holder, "hongdian") : nullptr;
        return d && d->isVisible();
    }
    // Presses and releases at the widget's anchor point, turned into world coordinates, with no
    // frame in between. A failed ASSERT leaves this helper but not the test that called it.
    void tap(const std::string& name) {
        auto* w = menu()->widget(name);
        ASSERT_TRUE(w) << name;
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
    static UserManager& user() { return UserManager::getInstance(); }
};

TEST_F(DlgMenuTest, LayoutHasEveryWidgetTheMenuUses) {
    expectWidgets(DlgMenu::kLayout,
                  {"btn_begin", "btn_zhihui", "btn_zuozhan", "btn_xinchunzhe", "btn_shop", "btn_shezhi", "btn_mrdl",
                   "btn_xslb", "btn_tuhaojin", "btn_buy_jinbi", "btn_buy_baoshi", "btn_zengsong", "more",
                   "xuetiao_qiangti", "text_days", "text_qiangti", "text_begin", "text_jinbi", "text_baoshi",
                   "text_survivor", "xueqing", "percent", "build1", "build2", "build4", "frame_tianqi", "taiyang",
                   "xuehua", "yueliang", "bg_star", "duang", "bg_star2", "mask", "msg", "exit_msg", "img_faild",
                   "keyword", "btn_check", "kuang1", "kuang2", "kuang3", "kuang4", "Label_10_1", "Label_10_0",
                   "Label_10", "Label_10_2"});
    // Created but not shown, so what follows holds before any profile has been read.
    auto* m = dynamic_cast<DlgMenu*>(GameUIManager::create_window("Menu"));
    ASSERT_TRUE(m);
    // Checks where the widgets sit, not just that they exist: the dots, bg_star2 and msg are
    // looked up under their parents.
    for (const char* name : {"build1", "build2", "build4"})
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(m->widget(name), "hongdian")) << name;
    EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(m->widget("duang"), "bg_star2"));
    EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(m->widget("mask"), "msg"));
    // The first four labels start hidden; the fifth entry is the label of the begin button.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m->texts[i]->isVisible());
    EXPECT_EQ(m->texts[4], m->widget("text_begin"));
    EXPECT_EQ(text("exit_msg"), DlgMenu::kExitText);
    EXPECT_FALSE(visible("more"));
    // Creation alone already gives the back key to the menu.
    EXPECT_EQ(KeypadMainLayer::getInstance().getParents(), m->view);
    EXPECT_EQ(m->msgs.size(), static_cast<std::size_t>(info.size()));
}

TEST_F(DlgMenuTest, EveryShowReadsTheProfileAgain) {
    struct Case {
        int days, type, frontCur, wallCur, gold, gems;
        const char* herolock;
        const char* hp;
        const char* survivors;
    };
    // The two cases differ in every field, so a value left from the first show is noticed in the
    // second. Type 1 shows the front line's 150, type 2 the wall's 80 although the front line
    // stands at 0. The survivor count is the number of ones in herolock: 2, then 7.
    const Case cases[] = {{4, 1, 150, 200, 1234, 56, "1,1,0,0,0,0,0,0,0", "150", "2"},
                          {12, 2, 0, 80, 9, 0, "1,1,1,1,0,1,1,0,1", "80", "7"}};
    // Counted from whatever the profile holds at the start; each show must add exactly one.
    int visits = user().getEnterMenuCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        user().setDays(c.days);
        user().setTypeID(c.type);
        user().setFrontCurHP(c.frontCur);
        user().setWallCurHP(c.wallCur);
        user().setGold(c.gold);
        user().setMineral(c.gems);
        store().setString("herolock", c.herolock);
        showMenu();
        EXPECT_EQ(text("text_days"), "第" + std::to_string(c.days) + "天");
        EXPECT_EQ(text("text_begin"), "进入第" + std::to_string(c.days) + "天");
        EXPECT_EQ(text("text_qiangti"), c.hp);
        EXPECT_EQ(text("text_jinbi"), std::to_string(c.gold));
        EXPECT_EQ(text("text_baoshi"), std::to_string(c.gems));
        EXPECT_EQ(text("text_survivor"), c.survivors);
        EXPECT_EQ(user().getEnterMenuCount(), ++visits);
        EXPECT_EQ(audio_->currentMusic(), "sounds/battle.mp3");
        GameUIManager::hide_window("Menu");
    }
}

TEST_F(DlgMenuTest, LineBarColoursFollowThePercent) {
    auto* m = dynamic_cast<DlgMenu*>(GameUIManager::create_window("Menu"));
    // Pins both edges of each colour: red up to 25, yellow from 26 to 59, green from 60.
    const std::pair<float, eng::Color3B> cases[] = {
        {0, {255, 0, 0}}, {25, {255, 0, 0}}, {26, {255, 255, 0}}, {59, {255, 255, 0}}, {60, {0, 255, 0}}, {100, {0, 255, 0}}};
    for (const auto& [p, colour] : cases) {
        m->change_xuetiao_qiangti(p);
        EXPECT_EQ(bar("xuetiao_qiangti")->getColor(), colour) << p;
        EXPECT_FLOAT_EQ(bar("xuetiao_qiangti")->getPercent(), p);
    }
}

TEST_F(DlgMenuTest, FallenWallGivesAnEmptyRedBarAndTheCampaignEndPanel) {
    // Type 2 makes the wall the line that counts. Day 12 is well short of day 30, so the panel can
    // come from the fallen wall alone.
    user().setTypeID(2);
    user().setWallCurHP(0);
    user().setDays(12);
    showMenu();
    EXPECT_FLOAT_EQ(bar("xuetiao_qiangti")->getPercent(), 0);
    EXPECT_EQ(bar("xuetiao_qiangti")->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_TRUE(visible("img_faild"));
    EXPECT_EQ(text("keyword"), "第12天");
}

TEST_F(DlgMenuTest, SerumResearchFillsInOneSecondWithTwoDecimals) {
    struct Case {
        int days;
        const char* percent;
        bool panel;
    };
    // The research is the day out of 30: 1 / 30 gives 3.33% and 29 / 30 gives 96.67%. Day 34 is
    // held at 100%. The end panel appears from day 30 on.
    const Case cases[] = {{1, "3.33%", false}, {29, "96.67%", false}, {30, "100.00%", true}, {34, "100.00%", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        user().setDays(c.days);
        showMenu();
        // The fill starts over from 0% at each show, even when the last show ended on a higher
        // value.
        EXPECT_EQ(text("percent"), "0%");
        // At half a second the final number must not be there yet; at 1.1 seconds it must be, and
        // the timer that drove the fill is gone.
        step(framesFor(0.5));
        EXPECT_NE(text("percent"), c.percent);
        step(framesFor(0.6));
        EXPECT_EQ(text("percent"), c.percent);
        EXPECT_FALSE(menu()->global_timer);
        EXPECT_EQ(visible("img_faild"), c.panel);
        GameUIManager::hide_window("Menu");
    }
}

TEST_F(DlgMenuTest, FirstVisitOpensTheBattleAtOnce) {
    // Removed rather than set to true: a profile without the key counts as a first visit.
    store().remove("frist_menu");
    showMenu();
    EXPECT_TRUE(GameUIManager::get_win_status("Fight"));
    EXPECT_FALSE(GameUIManager::get_win_status("Menu"));
    // The default is true, so false can only come from a stored value. The jump itself clears the
    // flag, and it does not count as a visit to the menu.
    EXPECT_FALSE(store().getBool("frist_menu", true));
    EXPECT_EQ(user().getEnterMenuCount(), 0);
    // The next show is a real menu.
    showMenu();
    EXPECT_TRUE(GameUIManager::get_win_status("Menu"));
    EXPECT_EQ(user().getEnterMenuCount(), 1);
}

TEST_F(DlgMenuTest, PastTheTutorialTheFirstVisitShowsTheMenuAndKeepsTheFlag) {
    store().setBool("frist_menu", true);
    // The flag alone does not cause the jump: at tutorial step 21 the menu stays up and the flag
    // is left as it was.
    store().setInt("guidestep", 21);
    showMenu();
    EXPECT_TRUE(GameUIManager::get_win_status("Menu"));
    EXPECT_FALSE(GameUIManager::get_win_status("Fight"));
    // The default is false here, so true proves the stored flag is still there.
    EXPECT_TRUE(store().getBool("frist_menu", false));
}

TEST_F(DlgMenuTest, NewCycleButtonResetsBothLinesTheFrontLineAndDayOne) {
    // Both lines are damaged and differ in their maximum, so a refill from the wrong maximum would
    // show. Gold is set to check that the new cycle leaves it alone.
    user().setDays(30);
    user().setTypeID(2);
    user().setFrontMaxHP(200);
    user().setFrontCurHP(0);
    user().setWallMaxHP(300);
    user().setWallCurHP(40);
    user().setGold(777);
    showMenu();
    ASSERT_TRUE(visible("img_faild"));
    EXPECT_EQ(text("keyword"), "第30天");
    tap("btn_check");
    EXPECT_FALSE(visible("img_faild"));
    EXPECT_EQ(user().getDays(), 1);
    EXPECT_EQ(user().getTypeID(), 1);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(user().getWallCurHP(), 300);
    // An unset cycle reads as 1, so the first restart stores 2.
    EXPECT_EQ(store().getInt("zhoumu", 1), 2);
    EXPECT_EQ(user().getGold(), 777);
    // The labels are redrawn by the button itself, without another show. The 200 is the front
    // line's health, since the type is back to 1.
    EXPECT_EQ(text("text_days"), "第1天");
    EXPECT_EQ(text("text_qiangti"), "200");
}

// A save at the top of the range stays there instead of wrapping negative.
TEST_F(DlgMenuTest, ShowCountAndCycleCountStopAtTheLargestInt) {
    // Both counters start at the top, so the show and the restart each try to add one to a full
    // int.
    store().setInt("menuCount", INT_MAX);
    store().setInt("zhoumu", INT_MAX);
    // Day 30 brings up the panel that holds the restart button.
    user().setDays(30);
    showMenu();
    EXPECT_EQ(user().getEnterMenuCount(), INT_MAX);
    ASSERT_TRUE(visible("img_faild"));
    tap("btn_check");
    EXPECT_EQ(store().getInt("zhoumu", 1), INT_MAX);
    EXPECT_EQ(user().getDays(), 1);

    // A count past the range of int, written by hand, reads as its top.
    store().setInt("zhoumu", INT64_C(1) << 40);
    // The first tap put the day back to 1, so day 30 is set again and updateUI() reopens the panel
    // for the second tap.
    user().setDays(30);
    menu()->updateUI();
    tap("btn_check");
    EXPECT_EQ(store().getInt("zhoumu", 1), INT_MAX);
}

TEST_F(DlgMenuTest, SurvivorEightJoinsOnDaySevenOfTheFirstCycleOnly) {
    // Cycle 2 has to come first. When the survivor joins in cycle 1 the gift button is hidden for
    // good, and the check that it is still visible in cycle 2 would then fail.
    for (int cycle : {2, 1}) {
        SCOPED_TRACE(cycle);
        store().setString("herolock", "1,1,0,0,0,0,0,0,0");
        store().setInt("zhoumu", cycle);
        user().setDays(7);
        showMenu();
        const bool joined = cycle == 1;
        // The list counts from 0, so index 7 is survivor 8.
        EXPECT_EQ(user().getHerolock()[7].value_or(0), joined ? 1 : 0);
        EXPECT_EQ(visible("btn_zengsong"), !joined);
        // The count is written before the newcomer joins; the next refresh has it.
        menu()->updateUI();
        EXPECT_EQ(text("text_survivor"), joined ? "3" : "2");
        GameUIManager::hide_window("Menu");
    }
    // Nothing shows the gift button again.
    store().setString("herolock", "1,1,0,0,0,0,0,0,0");
    // Back in cycle 2 with survivor 8 locked, the same state that had the button visible at the
    // start, yet it stays hidden.
    store().setInt("zhoumu", 2);
    showMenu();
    EXPECT_FALSE(visible("btn_zengsong"));
}

TEST_F(DlgMenuTest, PackFlagsHideTheirButtonsAndStopTheGiftButton) {
    // The ones stand in places 3, 4 and 8, counted from 1, the same numbers the three buttons pass
    // to the gift window.
    store().setString("GiftLock", "0,0,1,1,0,0,0,1,0");
    showMenu();
    EXPECT_FALSE(visible("btn_xslb"));
    EXPECT_FALSE(visible("btn_tuhaojin"));
    // The third button is checked by its touch flag and by a tap that opens nothing, not by its
    // visibility.
    EXPECT_FALSE(menu()->widget("btn_zengsong")->isTouchEnabled());
    tap("btn_zengsong");
    EXPECT_FALSE(GameUIManager::get_win_status("gift"));
    // The daily button shows while no claim was made today.
    EXPECT_TRUE(visible("btn_mrdl"));
    // The claim is stored as a day of the year and compared with the fixed one, so the button goes
    // at the next refresh.
    user().setDaily(kToday);
    menu()->updateUI();
    EXPECT_FALSE(visible("btn_mrdl"));
}

TEST_F(DlgMenuTest, WeatherIconsRainAndNightShadeByDay) {
    // Entry day - 1 holds the weather of that day: 1 is taiyang alone, 2 is yueliang with the
    // night shade, 3 is xuehua with the rain. Day 5, for example, reads entry 4 and gets 2.
    const int expected[] = {1, 3, 1, 1, 2, 3, 1, 2, 3};
    showMenu();
    for (int day = 1; day <= 9; ++day) {
        SCOPED_TRACE(day);
        user().setDays(day);
        // The menu stays open through all nine days, so each refresh must also take away the
        // weather of the day before.
        menu()->updateUI();
        const int k = expected[day - 1];
        EXPECT_EQ(visible("taiyang"), k == 1);
        EXPECT_EQ(visible("yueliang"), k == 2);
        EXPECT_EQ(visible("xuehua"), k == 3);
        EXPECT_EQ(bool(menu()->weather), k == 3);
        EXPECT_EQ(bool(menu()->heiye), k == 2);
        if (k == 3) {
            // Rain and shade hang on different parents: the rain on the view, the shade on the
            // layout's root at order 5.
            EXPECT_EQ(menu()->weather->getParent(), menu()->view.get());
        }
        if (k == 2) {
            EXPECT_EQ(menu()->heiye->getParent(), menu()->_widget.get());
            EXPECT_EQ(menu()->heiye->getLocalZOrder(), 5);
            EXPECT_EQ(menu()->heiye->getOpacity(), 180);
        }
        // One rain and one shade at most.
        int rains = 0, shades = 0;
        // Counts the real children by type instead of relying on the two members, so an effect
        // that was replaced but left in the tree is found.
        for (const auto& c : menu()->view->getChildren()) rains += dynamic_cast<eng::ParticleSystem*>(c.get()) != nullptr;
        for (const auto& c : menu()->_widget->getChildren()) shades += dynamic_cast<eng::LayerColor*>(c.get()) != nullptr;
        EXPECT_EQ(rains, k == 3 ? 1 : 0);
        EXPECT_EQ(shades, k == 2 ? 1 : 0);
    }
}

// A day no play reaches (a damaged save) is shown and weathered as day 1.
TEST_F(DlgMenuTest, ADayOutOfRangeInTheSaveShowsAsDayOne) {
    for (const int64_t stored : {int64_t(INT_MIN), int64_t(-5), int64_t(0)}) {
        SCOPED_TRACE(stored);
        // Written straight into the store, so the value meets the menu as a saved one and does not
        // pass through setDays().
        store().setInt("Days", stored);
        showMenu();
        EXPECT_EQ(text("text_days"), "第1天");
        EXPECT_TRUE(visible("taiyang"));
        GameUIManager::hide_window("Menu");
    }
}

TEST_F(DlgMenuTest, RedDotsLightWhereSomethingIsAffordable) {
    struct Case {
        const char* what;
        int gold, gems;
        const char* buffs;
        const char* heroes;
        int mgPenetration;
        bool upgrade, hero, item;
    };
    // Each case leaves at most one thing to buy, so a lit dot has one possible cause. The pairs
    // mark the price edges: 16 gems against 15 for penetration, 50 against 49 for buff 4. Place 5
    // in the survivor list is 0 throughout, and the first case shows that it lights nothing even
    // with plenty of coins and gems.
    const Case cases[] = {
        {"every stat at its cap, gems to spare", 999999, 9999, "1,1,1,1", "1,1,1,1,0,1,1,1,1", 5, false, false, false},
        {"penetration 4, 16 gems", 0, 16, "1,1,1,1", "1,1,1,1,0,1,1,1,1", 4, true, false, false},
        {"penetration 4, 15 gems", 0, 15, "1,1,1,1", "1,1,1,1,0,1,1,1,1", 4, false, false, false},
        {"buff 3 open at 1000 coins", 1000, 0, "1,1,0,1", "1,1,1,1,0,1,1,1,1", 5, false, false, true},
        {"buff 4 open, 49 gems", 0, 49, "1,1,1,0", "1,1,1,1,0,1,1,1,1", 5, false, false, false},
        {"buff 4 open, 50 gems", 0, 50, "1,1,1,0", "1,1,1,1,0,1,1,1,1", 5, false, false, true},
        {"survivor 6 at 5000 coins", 5000, 0, "1,1,1,1", "1,1,1,1,0,0,1,1,1", 5, false, true, false},
        {"survivor 1 at 100 gems", 0, 100, "1,1,1,1", "0,1,1,1,0,1,1,1,1", 5, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().setGold(c.gold);
        user().setMineral(c.gems);
        store().setString("BuffPro", c.buffs);
        store().setString("herolock", c.heroes);
        // The machine gun's penetration is the one rating that varies, with its cap at 5; the
        // other ratings are set to 10 so that they offer no upgrade.
        user().setMachineGunRating(10, 10, c.mgPenetration);
        user().setRocketRating(10, 10, 10);
        user().setConnonRating(10, 10, 10);
        showMenu();
        // Building 1 carries the dot for upgrades, 2 for survivors, 4 for items.
        EXPECT_EQ(dot(1), c.upgrade);
        EXPECT_EQ(dot(2), c.hero);
        EXPECT_EQ(dot(4), c.item);
        GameUIManager::hide_window("Menu");
    }
}

TEST_F(DlgMenuTest, TickerRunsThroughTheTipsAndRemembersWhereItWas) {
    ASSERT_EQ(info.size(), 11);
    // The tips count from 1, so 11 is the last one and the next must wrap to 1, not to 0 or 12.
    store().setInt("info_index", 11);
    showMenu();
    EXPECT_EQ(menu()->curMSG, 11);
    EXPECT_EQ(text("msg"), info[11]);
    const float w = menu()->widget("msg")->getContentSize().width;
    EXPECT_FLOAT_EQ(menu()->widget("msg")->getPositionX(), 220);
    // The line runs 200 plus its own width at 40 a second. A width of 100 would take 300 / 40 =
    // 7.5 seconds. Two frames are added so the change of tip has happened.
    step(framesFor((200 + w) / 40) + 2);
    EXPECT_EQ(menu()->curMSG, 1);
    EXPECT_EQ(text("msg"), info[1]);
    // The place is saved when the tip changes, not when the menu is hidden.
    EXPECT_EQ(store().getInt("info_index", 0), 1);
    // A later visit starts where the ticker stood.
    GameUIManager::hide_window("Menu");
    showMenu();
    EXPECT_EQ(text("msg"), info[1]);
}

TEST_F(DlgMenuTest, ButtonsLeadToTheirScreens) {
    struct Case {
        const char* button;
        const char* window;
        ScreenData data;
        bool leavesMenu;
        const char* kuang;
    };
    // Data left as {} is not compared. The last field names the frame that must be hidden once the
    // button has been used.
    const Case cases[] = {
        {"btn_begin", "readyfight", 0, true, nullptr},
        {"btn_zhihui", "readyfight", 1, true, "kuang4"},
        {"btn_zuozhan", "BattleHall", {}, true, "kuang2"},
        {"btn_xinchunzhe", "Survivor", {}, true, "kuang1"},
        {"btn_shop", "Shop", {}, true, "kuang3"},
        {"btn_shezhi", "tip", ScreenData{2, 1}, false, nullptr},
        {"btn_mrdl", "evenry", 1, false, nullptr},
        {"btn_xslb", "gift", ScreenData{3}, false, nullptr},
        {"btn_tuhaojin", "gift", ScreenData{4}, false, nullptr},
        {"btn_buy_jinbi", "gift", ScreenData{5}, false, nullptr},
        {"btn_buy_baoshi", "gift", ScreenData{6}, false, nullptr},
        {"btn_zengsong", "gift", ScreenData{8}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Closes what the previous case opened, so the status check below cannot pass on an old
        // window.
        for (const char* name : kRoutes)
            if (GameUIManager::get_win_status(name)) GameUIManager::hide_window(name);
        showMenu();
        tap(c.button);
        ASSERT_TRUE(GameUIManager::get_win_status(c.window));
        const auto& got = GameUIManager::find_window(c.window)->data;
        if (c.data.isList()) {
            // The size is checked first, then the values, which count from 1.
            ASSERT_EQ(got.size(), c.data.size());
            for (std::size_t i = 1; i <= c.data.size(); ++i) EXPECT_EQ(got.intAt(i), c.data.intAt(i));
        } else if (!c.data.isNone()) {
            // The fallback of -1 keeps missing data from passing as the 0 that btn_begin sends.
            EXPECT_EQ(got.asInt(-1), c.data.asInt());
        }
        EXPECT_EQ(GameUIManager::get_win_status("Menu"), !c.leavesMenu);
        if (c.kuang) {
            EXPECT_FALSE(visible(c.kuang));
        }
    }
}

TEST_F(DlgMenuTest, BuildingsRiseWhilePressedAndSettleAfter) {
    showMenu();
    auto* shop = menu()->widget("btn_shop");
    const auto p = shop->convertToWorldSpaceAR({0, 0});
    touch(eng::TouchPhase::Began, p);
    // The press effect is a timed action: it runs on the next frame.
    step(1);
    EXPECT_EQ(shop->getLocalZOrder(), 8);
    // Released outside: cancelled.
    touch(eng::TouchPhase::Moved, {5, 5});
    touch(eng::TouchPhase::Ended, {5, 5});
    EXPECT_EQ(shop->getLocalZOrder(), 2);
    EXPECT_TRUE(GameUIManager::get_win_status("Menu"));
    tap("btn_shop");
    // This tap had no frame between press and release, so the order at rest must hold even if the
    // rise never ran.
    EXPECT_EQ(shop->getLocalZOrder(), 2);
    EXPECT_TRUE(GameUIManager::get_win_status("Shop"));
}

TEST_F(DlgMenuTest, BackKeyOnceShowsTheLineTwiceWithinASecondLeaves) {
    showMenu();
    // The key goes in through the director, so the path from the key layer to the menu is tested
    // too.
    director().injectKey(6);
    EXPECT_TRUE(visible("exit_msg"));
    EXPECT_EQ(menu()->press_back_count, 1);
    step(framesFor(0.5));
    // The line is already fading after half a second, but the first press still counts, so the
    // next one ends the game.
    EXPECT_LT(menu()->widget("exit_msg")->getOpacity(), 255);
    EXPECT_FALSE(director().isEnding());
    director().injectKey(6);
    EXPECT_TRUE(director().isEnding());
}

TEST_F(DlgMenuTest, BackKeyPressesASecondAndAHalfApartStartOver) {
    showMenu();
    director().injectKey(6);
    step(framesFor(1.5));
    // After a second and a half the count is back at 0 and the line has faded out completely.
    EXPECT_EQ(menu()->press_back_count, 0);
    EXPECT_EQ(menu()->widget("exit_msg")->getOpacity(), 0);
    director().injectKey(6);
    EXPECT_EQ(menu()->press_back_count, 1);
    // The second press has to bring the faded line back to full opacity, as a first press would.
    EXPECT_EQ(menu()->widget("exit_msg")->getOpacity(), 255);
    EXPECT_FALSE(director().isEnding());
    // Waits once more to show that a single press does not end the game later on.
    step(framesFor(1.5));
    EXPECT_FALSE(director().isEnding());
}

} // namespace
