// The settlement screen: win and defeat pages, the coins credited once, the
// repair by the survivors' exploration values, the entrance, the music
// restart and the routes on close.
#include "ui/dlg/DlgSetters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/ContentTables.h"
#include "config/EndinfoConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Random.h"

namespace {

// Stands in for the screens the close leads to; notes its shows and data.
class StandIn : public Dlgbase {
public:
    // Both pointers lead into the fixture's stand map, so shows and data can be read there without
    // finding the window.
    StandIn(int* shows, ScreenData* data) : shows_(shows), data_(data) {}
    void show() override {
        ++*shows_;
        *data_ = data;
        isShowing = true;
    }
    void onhide(const ScreenData&) override { isShowing = false; }

private:
    int* shows_;
    ScreenData* data_;
};

class DlgSettersTest : public vtest::ScreenFixture {
protected:
    static void SetUpTestSuite() {
        ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }

    void SetUp() override {
        ScreenFixture::SetUp();
        // The settlement picks its text from several candidates; the fixed seed keeps the choice
        // the same in each run.
        Random::shared().setSeed(77);
        GameSceneManager::getInstance().resetForTest();
        user().init();
        for (const char* name : {"SearchBack", "ends", "Menu", "gift", "Fight"}) {
            // A std::map keeps its entries in place when others are added, so the reference
            // captured below stays good after the loop moves on. Erasing an entry would leave its
            // factory with a dangling reference.
            auto& s = stand[name];
            GameUIManager::registerWindow(name, [&s] { return std::make_unique<StandIn>(&s.shows, &s.data); });
        }
        // Full health is the starting point; tests that need another grade or a defeat set their
        // own values.
        setBattle(200, 200);
    }

    void TearDown() override {
        GameSceneManager::getInstance().resetForTest();
        ScreenFixture::TearDown();
    }

    struct Noted {
        int shows = 0;
        ScreenData data;
    };

    static UserManager& user() { return UserManager::getInstance(); }
    static void setBattle(double cur, double max) {
        GameSceneManager::getInstance().curHP = cur;
        GameSceneManager::getInstance().maxHP = max;
    }
    // The helpers below that call this use the result unchecked, so they need the settlement
    // window to exist.
    static DlgSetters* settle() { return GameUIManager::find<DlgSetters>("settle"); }
    static std::string text(eng::ui::Widget* w) {
        auto* t = dynamic_cast<eng::ui::Text*>(w);
        return t ? t->getString() : "<no text>";
    }
    static std::string image(eng::ui::Widget* w) {
        auto* i = dynamic_cast<eng::ui::ImageView*>(w);
        return i ? i->getImageFile() : "<no image>";
    }
    // Rows are numbered from 1 here and from 0 in infoTb.
    static std::string row(int i) {
        return text(eng::ui::LayoutReader::seekWidgetByName(settle()->infoTb[i - 1], "Label_19"));
    }
    // Accepts any of the first three texts of a config row, so a test depends on the row chosen
    // and not on the random pick. The row must exist, since at() throws otherwise, and hold at
    // least three values.
    static bool textOfRow(const std::string& shown, int r) {
        const auto& info = data_endinfoConfigs.at(r).info.values();
        return std::find(info.begin(), info.begin() + 3, shown) != info.begin() + 3;
    }
    // Presses and releases at the button's anchor point without a frame in between, so the close
    // is tested through touch handling and not by calling its handler.
    void closeByTouch() {
        auto* b = settle()->btnhide->button;
        const auto p = b->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // The front line at `front` hit points, survivors by id unlocked.
    static void profile(int line, int hp, std::initializer_list<int> unlocked) {
        // Entry id - 1 belongs to survivor id. Starting from zeros locks everyone who is not
        // listed.
        UserManager::Chart locks(9, 0);
        for (int id : unlocked) locks[id - 1] = 1;
        user().setHerolock(locks);
        // The type id selects the line that takes hp: 1 is the front, anything else the wall. The
        // other line keeps its value, so a test that checks both must set both first.
        user().setTypeID(line);
        if (line == 1)
            user().setFrontCurHP(hp);
        else
            user().setWallCurHP(hp);
    }

    std::map<std::string, Noted> stand;
};

TEST_F(DlgSettersTest, LayoutHasEveryWidgetAndTag) {
    expectWidgets(DlgSetters::kLayout, {"Image_5", "Image_6", "Image_7", "Image_17_1", "Image_17_2", "Image_17_3",
                                        "Label_19", "Image_31"});
    auto root = eng::ui::LayoutReader::load(DlgSetters::kLayout);
    ASSERT_TRUE(root);
    for (int tag : {11295, 11301, 11297, 11303, 11304, 11306, 11308, 11329, 11309, 11307, 11323, 11325, 11326, 11327,
                    11332})
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByTag(root.get(), tag)) << tag;
    // Builds the window without showing it, so the checks below see the layout before a page has
    // been filled in.
    GameUIManager::create_window("settle");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(lines_->empty()) << lines_->front();
    EXPECT_TRUE(settle()->btnhide);
    EXPECT_EQ(settle()->lostpng->getLocalZOrder(), 50);
    for (auto* r : settle()->infoTb)
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(r, "Label_19"));
}

TEST_F(DlgSettersTest, WinPageTextGradeAndRows) {
    // The health text drops the fraction: 199 of 200 is 99.5 and reads 99%, 250 of 300 reads 83%.
    // The S picture and the full mark need current and maximum to be equal, so a single lost point
    // already gives A. At full health, days 20 and 21 take text row 4 and day 5 takes row 1.
    struct Case {
        double cur, max;
        int storedDay;
        int textRow;
        const char* grade;
        bool fullMark;
        const char* health;
    };
    const Case cases[] = {
        {300, 300, 5, 1, "uix/setter/ico_jiesuan_S.png", true, "100%"},
        {300, 300, 21, 4, "uix/setter/ico_jiesuan_S.png", true, "100%"},
        {200, 200, 20, 4, "uix/setter/ico_jiesuan_S.png", true, "100%"},
        {199, 200, 3, 2, "uix/setter/ico_jiesuan_A.png", false, "99%"},
        {250, 300, 4, 1, "uix/setter/ico_jiesuan_A.png", false, "83%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cur);
        setBattle(c.cur, c.max);
        user().setDays(c.storedDay);
        // The page data goes by position: result (1 win, 2 defeat), the two numbers of the first
        // row, the battle time in seconds and the coins. A defeat adds a sixth value that selects
        // the route on close.
        GameUIManager::setshow_window("settle", {1, 85, 85, 125.7, 40});
        auto* s = settle();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->winpng->isVisible());
        EXPECT_FALSE(s->lostpng->isVisible());
        EXPECT_TRUE(textOfRow(text(s->textTip), c.textRow)) << text(s->textTip);
        EXPECT_EQ(image(s->imgWinPng3), c.grade);
        EXPECT_EQ(s->imgWinPng2->isVisible(), c.fullMark);
        EXPECT_EQ(image(s->beawonman), "uix/setter/bg_jiesuan_shenglinvshen.png");
        EXPECT_EQ(row(1), "85/85");
        EXPECT_EQ(row(2), "2:05 ");
        EXPECT_EQ(row(3), c.health);
        EXPECT_EQ(text(s->labMoneyNum), "40");
        GameUIManager::hide_window("settle");
    }
}

TEST_F(DlgSettersTest, BattleTimeFormat) {
    // Fractions of a second are cut off, not rounded: 59.9 stays 0:59. Seconds take two digits,
    // minutes are not turned into hours, so 3600 reads 60:00, and the trailing space belongs to
    // the result.
    const std::pair<double, const char*> cases[] = {
        {125.7, "2:05 "}, {59.9, "0:59 "}, {3600, "60:00 "}, {0, "0:00 "}, {61, "1:01 "}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(DlgSetters::formatBattleTime(seconds), shown) << seconds;
}

TEST_F(DlgSettersTest, DefeatPage) {
    setBattle(0, 200);
    // Survivors 2 and 6 would restore 90 points to the front after a win. Having them unlocked
    // makes the 0 checked below meaningful.
    profile(1, 0, {2, 6});
    // Read before the show, because showing the page is what credits the coins.
    const int before = user().getGold();
    GameUIManager::setshow_window("settle", {2, 40, 95, 59.9, 30, 1});
    auto* s = settle();
    EXPECT_TRUE(s->lostpng->isVisible());
    for (auto* w : {s->winpng, s->imgWinPng2, s->imgwinSPng, s->imgWinPng3}) EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(textOfRow(text(s->textTip), 3)) << text(s->textTip);
    EXPECT_EQ(image(s->beawonman), "uix/setter/bg_jiesuan_shibainvshen.png");
    EXPECT_EQ(row(1), "40/95");
    EXPECT_EQ(row(2), "0:59 ");
    EXPECT_EQ(row(3), "0%");
    // Coins are credited on a defeat too; nothing is repaired.
    EXPECT_EQ(user().getGold(), before + 30);
    EXPECT_EQ(user().getFrontCurHP(), 0);
    // Searched as a list, since the defeat sound need not be the only effect played.
    const auto effects = audio_->effectsPlayed();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/lose.mp3"), effects.end());
}

TEST_F(DlgSettersTest, ADefeatShowsItsSealAndEmberRaysAndTheNextWinTheGold) {
    // Loss, win, loss: each page puts back its own halo and seal.
    struct Case {
        int result;
        const char* halo;
        bool seal;
    };
    const Case cases[] = {{2, "uix/setter/bg_guanghuan_lost.png", true},
                          {1, "uix/setter/bg_guanghuan.png", false},
                          {2, "uix/setter/bg_guanghuan_lost.png", true}};
    // Half health keeps the win in the middle from being a full-mark page.
    setBattle(100, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        GameUIManager::setshow_window("settle", {c.result, 40, 95, 59.9, 30, 1});
        auto* s = settle();
        // Both pointers are checked in one ASSERT, as the lines below dereference them.
        ASSERT_TRUE(s && s->lostMark);
        EXPECT_EQ(image(s->imgquan), c.halo);
        EXPECT_EQ(s->lostMark->isVisible(), c.seal);
        GameUIManager::hide_window("settle");
    }
}

TEST_F(DlgSettersTest, CoinsCreditedOncePerSettleData) {
    const int before = user().getGold();
    const ScreenData page{1, 85, 85, 100.0, 57};
    // New data comes in through setshow_window; the plain show_window calls below bring none, so
    // they must not pay again.
    GameUIManager::setshow_window("settle", page);
    EXPECT_EQ(user().getGold(), before + 57);
    // Shown again while on screen, and again after a plain hide: the same battle.
    GameUIManager::show_window("settle");
    GameUIManager::hide_window("settle");
    GameUIManager::show_window("settle");
    EXPECT_EQ(user().getGold(), before + 57);
    // The next battle's data is credited.
    GameUIManager::hide_window("settle");
    GameUIManager::setshow_window("settle", {2, 10, 90, 30.0, 8, 2});
    // 57 from the win and 8 from the defeat make 65; the repeated shows in between added nothing.
    EXPECT_EQ(user().getGold(), before + 65);
}

TEST_F(DlgSettersTest, RepairByUnlockedExplorationValues) {
    struct Case {
        int line;
        int hp;
        std::initializer_list<int> unlocked;
        int front, wall;
    };
    // Exploration values: 2 → 80, 6 → 10, 1 → 20, 4 → 60.
    const Case cases[] = {
        {1, 50, {2, 6}, 140, 200}, {2, 70, {1}, 200, 90}, {1, 150, {2, 4}, 200, 200}, {1, 120, {}, 120, 200}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        // Both lines start full, so the one not in use must still read 200 afterwards. This has to
        // come before profile, which lowers one of them.
        user().setFrontCurHP(200);
        user().setWallCurHP(200);
        profile(c.line, c.hp, c.unlocked);
        GameUIManager::setshow_window("settle", {1, 85, 85, 90.0, 0});
        EXPECT_EQ(user().getFrontCurHP(), c.front);
        EXPECT_EQ(user().getWallCurHP(), c.wall);
        GameUIManager::hide_window("settle");
    }
    // A herolock entry other than 1 does not count.
    user().setHerolock({0, 2, 1});
    // The 40 comes from survivor 3 alone; the 80 of survivor 2 is left out because its entry is 2.
    // A chart shorter than nine entries works too.
    EXPECT_EQ(DlgSetters::unlockedExploreSum(), 40);
}

TEST_F(DlgSettersTest, EntranceEndsAtLayoutPositionsEvenAfterAnEarlyClose) {
    GameUIManager::setshow_window("settle", {1, 85, 85, 10.0, 5});
    auto* s = settle();
    // Read before a frame has passed, so these are the starting points of the entrance, not the
    // resting places.
    const auto banner = s->winpng->getPosition();
    const auto rows = s->panles->getPosition();
    const auto heroine = s->pan2->getPosition();
    const auto row1 = s->infoTb[0]->getPosition();
    step(framesFor(2.5));
    const auto winHome = s->winpng->getPosition();
    const auto rowsHome = s->panles->getPosition();
    const auto heroineHome = s->pan2->getPosition();
    // The banner comes down from a higher y, the rows move in from the right and the heroine from
    // the left. Each info row starts 2000 to the left of its place.
    EXPECT_GT(banner.y, winHome.y);
    EXPECT_GT(rows.x, rowsHome.x);
    EXPECT_LT(heroine.x, heroineHome.x);
    EXPECT_NEAR(row1.x + 2000, s->infoTb[0]->getPositionX(), 1e-3);
    for (auto* star : s->winStar) EXPECT_FLOAT_EQ(star->getScale(), 1);
    EXPECT_TRUE(s->Smoney->isVisible());
    EXPECT_TRUE(s->labMoneyNum->isVisible());
    EXPECT_EQ(s->btnhide->button->getOpacity(), 255);
    // The grade arrives last: it is checked only here, 2.8 s after the show.
    step(framesFor(0.3));
    EXPECT_TRUE(s->imgwinSPng->isVisible());
    EXPECT_FLOAT_EQ(s->imgWinPng3->getScale(), 1);

    // Closed a moment into the next page, then a new win: all still arrive home.
    closeByTouch();
    GameUIManager::setshow_window("settle", {1, 85, 85, 10.0, 5});
    // Half a second leaves the parts between start and home. If the next show took these positions
    // as home, every early close would shift the page a little further.
    step(framesFor(0.5));
    GameUIManager::hide_window("settle");
    GameUIManager::setshow_window("settle", {1, 90, 90, 12.0, 6});
    // The button starts out invisible again on each show, although it already takes touches.
    EXPECT_EQ(s->btnhide->button->getOpacity(), 0);
    step(framesFor(3));
    // Compared with the places reached by the first, undisturbed entrance, so drift from the
    // interrupted one would show.
    EXPECT_EQ(s->winpng->getPosition(), winHome);
    EXPECT_EQ(s->panles->getPosition(), rowsHome);
    EXPECT_EQ(s->pan2->getPosition(), heroineHome);
    // The third row is measured against the first one's start because the rows share one x.
    EXPECT_NEAR(s->infoTb[2]->getPositionX(), row1.x + 2000, 1e-3);
}

TEST_F(DlgSettersTest, MusicStopsAndComesBackAfterSixSeconds) {
    // Music has to be playing first, or the silence after the show would prove nothing.
    AudioManager::getInstance().playBackgroundMusic("sounds/menu.mp3", true);
    GameUIManager::setshow_window("settle", {1, 85, 85, 10.0, 5});
    EXPECT_EQ(audio_->currentMusic(), "");
    EXPECT_FALSE(AudioManager::getInstance().getBackgoundMusic());
    // Stops two frames short of six seconds; the three frames below then cross the limit, which
    // pins the restart to within a few frames.
    step(framesFor(6) - 2);
    EXPECT_EQ(audio_->currentMusic(), "");
    step(3);
    EXPECT_EQ(audio_->currentMusic(), "sounds/battle.mp3");

    // Closed within 6 s: no restart from this screen.
    AudioManager::getInstance().stopBackgroundMusic();
    GameUIManager::setshow_window("settle", {1, 85, 85, 10.0, 5});
    step(framesFor(3));
    closeByTouch();
    // 3 s before the close and 5 s after it pass the six-second mark, so a restart still pending
    // would be heard here.
    step(framesFor(5));
    EXPECT_EQ(audio_->currentMusic(), "");
}

TEST_F(DlgSettersTest, CloseRoutes) {
    struct Case {
        ScreenData page;
        // The gift flag matters only on the way to the menu; without a value the test writes 0 for
        // it.
        std::optional<int> packTwoFlag;
        const char* next;
        bool giftOffer;
    };
    // A win leads to the exploration screen. After a defeat the sixth value decides: 1 goes to the
    // ending, 2 to the menu, where pack two is offered as long as its flag is 0.
    const Case cases[] = {
        {{1, 85, 85, 10.0, 5}, std::nullopt, "SearchBack", false},
        {{2, 10, 85, 10.0, 5, 1}, std::nullopt, "ends", false},
        {{2, 10, 85, 10.0, 5, 2}, 0, "Menu", true},
        {{2, 10, 85, 10.0, 5, 2}, 1, "Menu", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        for (auto& [name, s] : stand) s = Noted{};
        user().setGiftLock({0, c.packTwoFlag.value_or(0), 0});
        // The battle has to be on screen for its hiding at the close to be tested.
        GameUIManager::show_window("Fight");
        GameUIManager::setshow_window("settle", c.page);
        // The close takes touches from the first moment.
        closeByTouch();
        EXPECT_EQ(stand[c.next].shows, 1);
        for (const char* other : {"SearchBack", "ends", "Menu"})
            if (std::string(other) != c.next) {
                EXPECT_EQ(stand[other].shows, 0) << other;
            }
        // The offer comes on top of the menu, not instead of it.
        EXPECT_EQ(stand["gift"].shows, c.giftOffer ? 1 : 0);
        if (c.giftOffer) {
            EXPECT_EQ(stand["gift"].data.intAt(1), 2);
        }
        EXPECT_FALSE(settle()->isShowing);
        EXPECT_FALSE(GameUIManager::find_window("Fight")->isShowing);
        EXPECT_TRUE(settle()->data.isNone());
    }
    // The next screen comes before the settlement and the battle go.
    const auto& ev = guide_->events;
    // The record covers all four cases and find stops at the first match, so the order is checked
    // on the win, which runs first.
    const auto shown = std::find(ev.begin(), ev.end(), "ow_SearchBack");
    const auto hidden = std::find(ev.begin(), ev.end(), "hw_settle");
    // Searching from the settlement's hide onwards also proves the order of the two: a battle
    // hidden only earlier would not be found. If the settlement was never hidden, this search is
    // empty and the last check fails.
    const auto fightHidden = std::find(hidden, ev.end(), "hw_Fight");
    EXPECT_LT(shown, hidden);
    EXPECT_NE(fightHidden, ev.end());
}

} // namespace
