// The survivor dispatch: the command center's counts and routes, the dispatch
// pages' values, touches, auto fill, tabs and options, confirm and cancel
// with the shutter, forgetting what was not confirmed, the gift offer, and
// damaged dispatch lists and page numbers.
#include "ui/dlg/DlgDis.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "config/SurvivorConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "manager/HeroEquire.h"
#include "support/LayoutChecker.h"
#include "ui/dlg/DlgCommandCenter.h"

namespace {

// Every test starts with the window stubs registered, all nine packs marked as bought and five
// survivors unlocked. A test that wants an offer or an empty roster overrides that state first.
// Expected values come from the same survivor config the screens use, so a change of the table's
// numbers does not break the sums.
class DlgDisTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The game has no window "dis"; the tests give it one to reach the pages.
        GameUIManager::registerWindow("dis", [] { return DlgDis::create(); });
        // The stub screens write through pointers into the map's entries. A std::map keeps its
        // entries in place when others are added, so the reference captured for "Menu" still holds
        // after "Shop" goes in.
        for (const char* name : {"Menu", "Shop"}) {
            auto& n = noted[name];
            GameUIManager::registerWindow(name, [&n] { return std::make_unique<vtest::NotedScreen>(&n.shows, &n.data); });
        }
        // A 1 marks a pack as bought. With all nine set, no offer opens over a page unless a test
        // clears an entry itself.
        user().setGiftLock({1, 1, 1, 1, 1, 1, 1, 1, 1});
        // Survivor 5 stays locked, which leaves five survivors with a gap in their ids. Code that
        // takes a position in the roster for an id fails in these tests.
        unlock({1, 2, 3, 4, 6});
    }

    struct Noted {
        int shows = 0;
        ScreenData data;
    };

    // Builds the whole chart anew, so a call replaces earlier unlocks instead of adding to them.
    // Ids count from 1 and must lie in 1 to 9: id 6 sets index 5. An empty list locks everyone.
    static void unlock(std::initializer_list<int> ids) {
        UserManager::Chart locks(9, 0);
        for (int id : ids) locks[id - 1] = 1;
        user().setHerolock(locks);
    }
    static DlgDis* dis() { return GameUIManager::find<DlgDis>("dis"); }
    static DlgCommandCenter* center() { return GameUIManager::find<DlgCommandCenter>("CommandCenter"); }
    // The page number travels as the first item of the window's data. Nothing is switched from the
    // command center here, so tests that expect a return to it open the page with switchUI
    // instead.
    static DlgDis* openPage(int page) {
        GameUIManager::setshow_window("dis", ScreenData{page});
        return dis();
    }
    // Sums the config values by survivor id, so force({1, 2}) is what a page should show for those
    // two whatever order they stand in.
    static int force(std::initializer_list<int> ids) {
        int f = 0;
        for (int id : ids) f += data_survivorConfigs[id].forcevalue;
        return f;
    }
    static int explore(std::initializer_list<int> ids) {
        int e = 0;
        for (int id : ids) e += data_survivorConfigs[id].explorevalue;
        return e;
    }
    // Slots count from 1 and the list from 0: {9, 3} puts survivor 3 at index 8. The braces start
    // every other slot at 0, which means empty.
    static HeroEquire::List listWith(std::initializer_list<std::pair<int, int>> slotIds) {
        HeroEquire::List l{};
        for (auto [slot, id] : slotIds) l[slot - 1] = id;
        return l;
    }
    // Rows count from 1. A missing widget or one of another type makes the cast yield null, and
    // the odd text returned then fails the comparison with a readable message instead of crashing
    // the test.
    static std::string rowText(int row, const std::string& name) {
        auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::seekWidgetByName(dis()->rows[row - 1], name));
        return t ? t->getString() : "<no text>";
    }
    // -1 can't be a real percentage, so a missing bar does not pass for an empty one.
    static float rowBar(int row) {
        auto* b = dynamic_cast<eng::ui::LoadingBar*>(eng::ui::LayoutReader::seekWidgetByName(dis()->rows[row - 1], "bar"));
        return b ? b->getPercent() : -1;
    }
    static std::string title(const std::unique_ptr<GUIbutton>& b) {
        auto* btn = b ? dynamic_cast<eng::ui::Button*>(b->button) : nullptr;
        return btn ? btn->getTitleText() : "<no button>";
    }
    // Touches the widget's anchor point in world coordinates, so the press goes through the
    // screen's touch handling, unlike direct calls such as touchSurvivor. A failed ASSERT_TRUE
    // leaves this helper only; the calling test goes on.
    void tap(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // Events pile up over the whole test, so a test that cares about one stretch takes the count
    // before it and compares the difference.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }

    // The stub screens hold pointers into these entries, so an entry must not be erased while its
    // window exists.
    std::map<std::string, Noted> noted;
};

TEST_F(DlgDisTest, LayoutsHaveEveryWidgetTheScreensUse) {
    expectWidgets(DlgCommandCenter::kLayout, {"btn_back", "btn_libao", "btn_shangcheng", "btn_paiqian", "btn_xiuqi",
                                              "btn_tansuo", "btn_duohuani", "text_survivor"});
    expectWidgets(DlgDis::kLayout, {"text_title", "img_gift", "btn_gift", "btn_close", "img_lock_l", "img_lock_r",
                                    "page_survivors", "panel_dots", "place_1", "place_8", "row_1", "row_2", "row_3",
                                    "btn_tab_front", "btn_tab_wall", "btn_option_1", "btn_option_2", "btn_option_3",
                                    "btn_auto", "btn_confirm"});
    GameUIManager::show_window("CommandCenter");
    openPage(1);
    // Searching backwards from position 0 can match at the very start of a line only, so a line
    // that mentions a layout further on does not fail the test.
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

TEST_F(DlgDisTest, CommandCenterCountsAndRoutes) {
    // The three survivors stand on three different duties: slot 1 belongs to page 1, slot 9 to
    // page 2 and slot 25 to page 4. The count covers the whole list, so three of the five unlocked
    // ones give "3/5".
    HeroEquire::set(listWith({{1, 2}, {9, 3}, {25, 6}}));
    GameUIManager::show_window("CommandCenter");
    auto* t = dynamic_cast<eng::ui::Text*>(center()->text_survivor);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getString(), "3/5");
    EXPECT_EQ(count("center"), 1);
    EXPECT_FALSE(center()->btn_libao->button->isVisible());

    // A pointer to member lets each round read the button from the command center found in that
    // round, not from one looked up before the loop.
    struct Case {
        std::unique_ptr<GUIbutton> DlgCommandCenter::*button;
        int page;
    };
    for (const Case& c : {Case{&DlgCommandCenter::btn_paiqian, 1}, Case{&DlgCommandCenter::btn_xiuqi, 2},
                          Case{&DlgCommandCenter::btn_duohuani, 3}, Case{&DlgCommandCenter::btn_tansuo, 4}}) {
        GameUIManager::show_window("CommandCenter");
        tap((center()->*c.button)->button);
        ASSERT_TRUE(dis()) << c.page;
        EXPECT_TRUE(dis()->isShowing);
        EXPECT_FALSE(center()->isShowing);
        EXPECT_EQ(dis()->page, c.page);
    }
    // The loop has gone through all four dispatch routes by now, yet the event is there once: a
    // single route raises it, and only one time.
    EXPECT_EQ(count("diaobao"), 1);

    GameUIManager::show_window("CommandCenter");
    tap(center()->btn_shangcheng->button);
    EXPECT_EQ(noted["Shop"].shows, 1);
    GameUIManager::show_window("CommandCenter");
    tap(center()->btn_back->button);
    EXPECT_EQ(noted["Menu"].shows, 1);
    EXPECT_FALSE(center()->isShowing);
}

TEST_F(DlgDisTest, CommandCenterOffersPackTwoUntilBought) {
    // Pack 2 sits at index 1, the one entry that is 0 here.
    user().setGiftLock({1, 0, 1});
    GameUIManager::show_window("CommandCenter");
    ASSERT_TRUE(center()->btn_libao->button->isVisible());
    tap(center()->btn_libao->button);
    EXPECT_EQ(giftShows, 1);
    EXPECT_EQ(giftData.intAt(1), 2);
    user().setGiftLock({1, 1, 1});
    // The update reads the lock again, so the button goes as soon as the pack is bought, without a
    // new show of the screen.
    center()->updateUI();
    EXPECT_FALSE(center()->btn_libao->button->isVisible());
}

TEST_F(DlgDisTest, ValuesOfEveryPage) {
    user().setFrontMaxHP(200);
    user().setFrontCurHP(150);
    user().setWallMaxHP(300);
    user().setWallCurHP(100);
    // The slots fall into fixed blocks: 1 to 4 are page 1, 5 to 8 the front crew and 9 to 12 the
    // wall crew of page 2, 13 to 20 page 3, 21 to 28 page 4. Slots 21 and 28 check both ends of
    // the last block, and slot 22 is given out of order.
    const auto list = listWith({{1, 1}, {3, 2}, {5, 3}, {10, 4}, {13, 6}, {21, 7}, {28, 8}, {22, 9}});
    const auto v = DlgDis::getDisDatas(list);
    EXPECT_EQ(v[0].force, force({1, 2}));
    EXPECT_EQ(v[1].frontExplore, explore({3}));
    EXPECT_EQ(v[1].wallExplore, explore({4}));
    // 150 of 200 is 75 percent. 100 of 300 is 33.3, shown as the whole number 33.
    EXPECT_EQ(v[1].frontHP, 75);
    EXPECT_EQ(v[1].wallHP, 33);
    EXPECT_EQ(v[2].force, force({6}));
    EXPECT_EQ(v[3].explore, explore({7, 8, 9}));
    // Each full ten points of exploration give one flip, and the integer division drops the rest:
    // 47 points give 4.
    EXPECT_EQ(v[3].flips, std::min(explore({7, 8, 9}) / 10, 10));

    // Safety by option, never below 0.
    const int f = force({7, 8, 9});
    // Options 1, 2 and 3 take 0, 20 and 50 off the crew's force. A force of 45 would give 45, 25
    // and 0.
    for (auto [opt, expected] : {std::pair{1, f}, {2, std::max(f - 20, 0)}, {3, std::max(f - 50, 0)}})
        EXPECT_EQ(DlgDis::getDisDatas(list, opt)[3].safety, expected) << opt;
    const auto weak = listWith({{21, 1}});
    EXPECT_EQ(DlgDis::getDisDatas(weak, 3)[3].safety, std::max(force({1}) - 50, 0));
    EXPECT_GE(DlgDis::getDisDatas(weak, 3)[3].safety, 0);
    // Every survivor out exploring passes a hundred points: the flips stop at ten.
    const auto all = listWith({{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 6}, {26, 7}, {27, 8}, {28, 9}});
    // Guards the premise of the next check. From 110 points on, a tenth is 11 or more, so a result
    // of 10 can come from the cap alone.
    ASSERT_GE(explore({1, 2, 3, 4, 6, 7, 8, 9}), 110);
    EXPECT_EQ(DlgDis::getDisDatas(all)[3].flips, 10);
}

TEST_F(DlgDisTest, TouchesFillTheLowestEmptyPlaceAndAreKeptUntilConfirm) {
    HeroEquire::set(listWith({{21, 6}}));
    openPage(1);
    // Opening the page may already have raised this event, so the later check counts from here.
    const int goBefore = count("go");
    dis()->touchSurvivor(3);
    dis()->touchSurvivor(3);  // already placed
    dis()->touchSurvivor(6);  // out on exploration
    dis()->touchSurvivor(1);
    EXPECT_EQ(dis()->list[0], 3);
    EXPECT_EQ(dis()->list[1], 1);
    EXPECT_EQ(dis()->list[2], 0);
    // Emptying place 1 leaves a gap and does not move survivor 1 up from place 2. The next
    // survivor touched fills that gap, which is why 2 ends at index 0.
    dis()->touchPlace(1);
    dis()->touchSurvivor(2);
    EXPECT_EQ(dis()->list[0], 2);
    // Six calls were made and four changed the list: placing 3, placing 1, emptying place 1 and
    // placing 2. The two refused touches raise no event.
    EXPECT_EQ(count("go") - goBefore, 4);
    EXPECT_EQ(rowText(1, "text_a"), std::to_string(force({2, 1})));
    EXPECT_EQ(rowText(1, "text_b"), std::to_string(5 * force({2, 1})) + "点");
    // Nothing is stored before confirm.
    EXPECT_EQ(HeroEquire::get()[0], 0);
    // Marks follow the whole list, other duties included.
    for (auto& [id, icon] : dis()->icons)
        EXPECT_EQ(icon->getChildByName("mark")->isVisible(), id == 1 || id == 2 || id == 6) << id;
    // A full page takes no more.
    dis()->touchSurvivor(3);
    // Page 1 has four places and held 2 and 1, so 3 and 4 fill it. Survivor 6 has no place left
    // and must also keep the exploration slot 21 it already had.
    dis()->touchSurvivor(4);
    dis()->touchSurvivor(6);
    EXPECT_EQ(HeroEquire::countFilled(dis()->list, 1, 4), 4);
    EXPECT_EQ(HeroEquire::slotOf(dis()->list, 6), 21);
}

TEST_F(DlgDisTest, TouchingIconsAndPlacesOnScreen) {
    openPage(3);
    ASSERT_EQ(dis()->icons.size(), 5u);
    // An icon carries its survivor's id next to its node, and the expected value is read from
    // there, so the test does not depend on how the roster is ordered.
    tap(dis()->icons[2].second);
    EXPECT_EQ(dis()->list[12], dis()->icons[2].first);
    // Places are numbered within the shown page: the first place of page 3 is slot 13, index 12.
    tap(dis()->places[0]);
    EXPECT_EQ(dis()->list[12], 0);
}

TEST_F(DlgDisTest, AutoFillsTheFreeSurvivorsInIdOrder) {
    HeroEquire::set(listWith({{1, 2}}));
    openPage(3);
    // Placed by hand before the auto fill, survivor 6 must keep the first slot. The fill adds to
    // what stands there and does not sort the crew again.
    dis()->touchSurvivor(6);
    dis()->autoFill();
    // Slot 13 holds 6; then 1, 3, 4 (2 is in the bunker) and nothing more.
    EXPECT_EQ(dis()->list[12], 6);
    EXPECT_EQ(dis()->list[13], 1);
    EXPECT_EQ(dis()->list[14], 3);
    EXPECT_EQ(dis()->list[15], 4);
    EXPECT_EQ(dis()->list[16], 0);
}

TEST_F(DlgDisTest, ConfirmLocksStoresAndClosesCancelReopens) {
    GameUIManager::show_window("CommandCenter");
    // Opens the page from the command center, because the test later expects that screen to show
    // again when the confirmed page closes.
    GameSceneManager::getInstance().switchUI("CommandCenter", "dis", 4);
    dis()->touchSurvivor(4);
    dis()->selectOption(3);
    EXPECT_EQ(title(dis()->btn_confirm), "确认派遣");
    tap(dis()->btn_confirm->button);
    EXPECT_TRUE(dis()->locked);
    EXPECT_EQ(title(dis()->btn_confirm), "取消派遣");
    // Index 20 is slot 21, the first of page 4. The list is stored with the tap itself, before the
    // shutter has moved, so nothing depends on the animation reaching its end.
    EXPECT_EQ(HeroEquire::get()[20], 4);
    // The shutter takes half a second; the extra frame lets the actions at its end run.
    step(framesFor(0.5) + 1);
    EXPECT_FLOAT_EQ(dis()->img_lock_l->getPositionX(), DlgDis::kLockShutL);
    EXPECT_FLOAT_EQ(dis()->img_lock_r->getPositionX(), DlgDis::kLockShutR);
    EXPECT_FALSE(dis()->isShowing);
    EXPECT_TRUE(center()->isShowing);

    // Shown again, the page is locked: touches and auto do nothing.
    GameSceneManager::getInstance().switchUI("CommandCenter", "dis", 4);
    EXPECT_TRUE(dis()->locked);
    // Checked without a step in between: a page that opens locked shows its shutter already shut
    // and does not play the closing again.
    EXPECT_FLOAT_EQ(dis()->img_lock_l->getPositionX(), DlgDis::kLockShutL);
    dis()->touchSurvivor(1);
    dis()->touchPlace(1);
    dis()->autoFill();
    EXPECT_EQ(HeroEquire::countFilled(dis()->list, 21, 28), 1);

    // Cancel: open, emptied and stored; the page stays.
    dis()->confirm();
    EXPECT_FALSE(dis()->locked);
    EXPECT_EQ(title(dis()->btn_confirm), "确认派遣");
    EXPECT_EQ(HeroEquire::countFilled(HeroEquire::get()), 0);
    step(framesFor(0.5) + 1);
    EXPECT_FLOAT_EQ(dis()->img_lock_l->getPositionX(), DlgDis::kLockOpenL);
    EXPECT_FLOAT_EQ(dis()->img_lock_r->getPositionX(), DlgDis::kLockOpenR);
    EXPECT_TRUE(dis()->isShowing);
}

TEST_F(DlgDisTest, ClosingAnUnconfirmedPageForgetsItsChanges) {
    // Slot 13 belongs to page 3. The test shows that closing drops the unconfirmed change on page
    // 1 and leaves the stored duty of another page alone.
    HeroEquire::set(listWith({{13, 1}}));
    openPage(1);
    dis()->touchSurvivor(2);
    tap(dis()->btn_close->button);
    EXPECT_FALSE(dis()->isShowing);
    EXPECT_EQ(HeroEquire::get()[0], 0);
    openPage(1);
    EXPECT_EQ(dis()->list[0], 0);
    EXPECT_EQ(dis()->list[12], 1);
}

TEST_F(DlgDisTest, WallRepairTabs) {
    user().setFrontMaxHP(200);
    // A whole front line opens on the wall's tab, a damaged one on the front's.
    for (auto [frontHP, tab, first] : {std::tuple{200, 2, 9}, {120, 1, 5}}) {
        user().setFrontCurHP(frontHP);
        HeroEquire::set({});
        openPage(2);
        EXPECT_EQ(dis()->tab, tab) << frontHP;
        dis()->touchSurvivor(3);
        EXPECT_EQ(dis()->list[first - 1], 3) << frontHP;
        // Place 1 means the first place of the current tab. Emptying it frees survivor 3 and
        // leaves the page bare for the steps after the loop.
        dis()->touchPlace(1);
    }
    // Both crews live in the one list, so changing tabs moves nobody: survivor 1 stays in slot 9
    // while survivor 2 goes to slot 5.
    dis()->selectTab(2);
    dis()->touchSurvivor(1);
    dis()->selectTab(1);
    dis()->touchSurvivor(2);
    EXPECT_EQ(dis()->list[8], 1);
    EXPECT_EQ(dis()->list[4], 2);
    EXPECT_EQ(rowText(1, "text_a"), std::to_string(explore({2})));
    // The loop ended with the front at 120 of 200, hence 60 percent.
    EXPECT_EQ(rowText(2, "text_b"), "60%");
    EXPECT_FLOAT_EQ(rowBar(2), 60);
    EXPECT_EQ(rowText(3, "text_a"), std::to_string(explore({1})));
    // Confirm locks both crews; cancel empties both.
    dis()->confirm();
    EXPECT_EQ(HeroEquire::countFilled(HeroEquire::get(), 5, 12), 2);
    // The reopened page works out its lock from the stored list, so the next confirm cancels and
    // empties slots 5 to 12, whichever tab is showing.
    openPage(2);
    EXPECT_TRUE(dis()->locked);
    dis()->confirm();
    EXPECT_EQ(HeroEquire::countFilled(HeroEquire::get(), 5, 12), 0);
}

TEST_F(DlgDisTest, PagesOfferTheirPackUntilBought) {
    struct Case {
        int page, pack;
        const char* title;
    };
    for (const Case& c : {Case{1, 5, "碉堡派遣"}, Case{2, 7, "城墙修葺"}, Case{3, 6, "夺还前线"}, Case{4, 8, "探索派遣"}}) {
        // Exactly one pack is not bought in each round, so an offer for the wrong pack can't slip
        // through. Pages 2 and 3 offer packs 7 and 6, not in page order.
        UserManager::Chart locks(9, 1);
        locks[c.pack - 1] = 0;
        user().setGiftLock(locks);
        // The counter runs on through all four rounds, so each round compares with its own start.
        const int before = giftShows;
        openPage(c.page);
        EXPECT_EQ(giftShows, before + 1) << c.page;
        EXPECT_EQ(giftData.intAt(1), c.pack) << c.page;
        auto* t = dynamic_cast<eng::ui::Text*>(dis()->text_title);
        EXPECT_EQ(t->getString(), c.title);
        user().setGiftLock(UserManager::Chart(9, 1));
        openPage(c.page);
        EXPECT_EQ(giftShows, before + 1) << c.page;
    }
}

TEST_F(DlgDisTest, RosterHasAPageEvenWithoutSurvivors) {
    unlock({});
    openPage(2);
    auto* pv = dynamic_cast<eng::ui::PageView*>(dis()->page_survivors);
    ASSERT_TRUE(pv);
    // An empty roster still gets one blank page, so the page view is not left with zero pages.
    EXPECT_EQ(pv->getPageCount(), 1u);
    EXPECT_TRUE(dis()->icons.empty());
    dis()->autoFill();
    EXPECT_EQ(HeroEquire::countFilled(dis()->list), 0);
}

TEST_F(DlgDisTest, BadPageNumbersAndDamagedListsReadSafely) {
    openPage(9);
    EXPECT_EQ(dis()->page, 1);
    EXPECT_TRUE(printed("dis: no dispatch page 9; showing page 1"));

    // A survivor twice, an unknown id and a piece that is no number.
    eng::KeyValueStore::shared().setString(HeroEquire::kKey, "2,2,5,x,,3");
    const auto l = HeroEquire::get();
    EXPECT_EQ(l[0], 2);
    EXPECT_EQ(l[1], 0);
    EXPECT_EQ(l[2], 0);
    EXPECT_EQ(l[3], 0);
    EXPECT_EQ(l[5], 3);
    EXPECT_TRUE(printed("dispatch list \"HeroEquire\" is damaged; unreadable slots read as empty"));
    // What a page stores is whole again.
    openPage(3);
    // Page 3 is empty, yet confirming writes all 28 slots of the list. That replaces the damaged
    // text with a complete one and keeps survivors 2 and 3 where they were read.
    dis()->confirm();
    EXPECT_EQ(eng::KeyValueStore::shared().getString(HeroEquire::kKey, ""),
              "2,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(DlgDisTest, CancelKeepsOnlyTheBunker) {
    HeroEquire::set(listWith({{1, 1}, {5, 2}, {13, 3}, {28, 4}}));
    openPage(1);
    // Unlike a cancel through confirm(), which emptied just the open page's crew, this call clears
    // the slots from 5 on whatever page is open. It is page 1 here, and the duties in slots 5, 13
    // and 28 go.
    dis()->Cancel();
    const auto l = HeroEquire::get();
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(HeroEquire::countFilled(l), 1);
}

} // namespace
