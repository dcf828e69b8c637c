// The older settlement screen: the drop-in, the repair and the coins, the win
// and defeat pages with their animation and sounds, the music coming back, and
// where continue leads.
#include "ui/dlg/DlgSettler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleFixture.h"
#include "config/SurvivorConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/LayoutChecker.h"

namespace {

// Shows the settlement screen through the window registry and reads the outcome off the profile,
// the audio log and the screens that continue opens. SetUp registers it as "settle" and puts a
// noting screen behind "Menu" and "SearchBack", whose shows and data land in noted. The profile
// starts with a crew and with both lines damaged, so a show has something to repair.
class DlgSettlerTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The game never shows this screen; the tests put it where the live one stands.
        GameUIManager::registerWindow("settle", [] { return DlgSettler::create(); });
        for (const char* name : {"Menu", "SearchBack"}) {
            // The factory keeps the addresses of this entry's members. Inserting the second name
            // does not move the first entry of a std::map, so they stay good as long as the
            // fixture lives.
            auto& n = noted[name];
            GameUIManager::registerWindow(name, [&n] { return std::make_unique<vtest::NotedScreen>(&n.shows, &n.data); });
        }
        // A survivor's place in the list is its id less one, so 1 and 3 are owned here. repair()
        // adds up the same two and has to change along with this list.
        user().setHerolock({1, 0, 1});
        user().setFrontMaxHP(1000);
        user().setWallMaxHP(1000);
        user().setFrontCurHP(100);
        user().setWallCurHP(300);
        user().setGold(500);
    }
    struct Noted {
        int shows = 0;
        ScreenData data;
    };
    static DlgSettler* settler() { return GameUIManager::find<DlgSettler>("settle"); }
    static int repair() { return data_survivorConfigs[1].explorevalue + data_survivorConfigs[3].explorevalue; }
    // Searches all the effects noted so far, so it tells that a sound was played, not when or how
    // often.
    bool played(const std::string& effect) const {
        const auto e = audio_->effectsPlayed();
        return std::find(e.begin(), e.end(), effect) != e.end();
    }
    std::map<std::string, Noted> noted;
};

TEST_F(DlgSettlerTest, LayoutHasEveryWidgetTheScreenUses) {
    expectWidgets(DlgSettler::kLayout, {"Label_20", "Button_35"});
    GameUIManager::setshow_window("settle", ScreenData{1, 10, 1});
    EXPECT_TRUE(settler()->imgTitle && settler()->panelLost && settler()->panelWin && settler()->win);
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

TEST_F(DlgSettlerTest, RepairsTheLineFoughtOnAndCreditsTheCoins) {
    struct Case {
        int result, line, front, wall;
    };
    for (const Case& c : {Case{1, 1, 100 + repair(), 300}, Case{0, 1, 100 + repair(), 300}, Case{1, 2, 100, 300 + repair()},
                          Case{0, 2, 100, 300 + repair()}}) {
        // A show changes the profile, so the start values are set again for each case. Without
        // this the second case would begin from 575 coins and a front already mended.
        user().setFrontCurHP(100);
        user().setWallCurHP(300);
        user().setGold(500);
        // The values are the result, the coins and the line fought on: 500 coins in hand and 75
        // won give the 575 below.
        GameUIManager::setshow_window("settle", ScreenData{c.result, 75, c.line});
        EXPECT_EQ(user().getFrontCurHP(), c.front) << c.result << c.line;
        EXPECT_EQ(user().getWallCurHP(), c.wall) << c.result << c.line;
        EXPECT_EQ(user().getGold(), 575);
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(settler()->Label_20)->getString(), "75");
    }
}

TEST_F(DlgSettlerTest, WinAndDefeatPages) {
    GameUIManager::setshow_window("settle", ScreenData{1, 10, 1});
    auto* s = settler();
    EXPECT_FALSE(s->panelLost->isVisible());
    EXPECT_TRUE(played("sounds/win.mp3"));
    EXPECT_FALSE(s->win->isVisible());
    // The win animation waits a second after the show; the extra frame carries the clock past that
    // moment.
    step(framesFor(1.0) + 1);
    EXPECT_TRUE(s->win->isVisible());
    EXPECT_EQ(s->win->getAnimation()->getCurrentMovementID(), "win_01");

    // Shown again without a hide in between, so the defeat has to undo what the win page left
    // visible.
    GameUIManager::setshow_window("settle", ScreenData{0, 10, 1});
    EXPECT_TRUE(s->panelLost->isVisible());
    EXPECT_FALSE(s->win->isVisible());
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(s->imgTitle)->getImageFile(), "uix/Settlement/text_game_lost.png");
    EXPECT_TRUE(played("sounds/lose.mp3"));
    // The win animation of the earlier page does not come back on the defeat.
    step(framesFor(1.0) + 1);
    EXPECT_FALSE(s->win->isVisible());
}

TEST_F(DlgSettlerTest, DropsInAndBringsTheMusicBack) {
    // Started beforehand so that the empty track name after the show proves that the screen
    // stopped the music.
    AudioManager::getInstance().playBackgroundMusic(DlgSettler::kMusic, true);
    GameUIManager::setshow_window("settle", ScreenData{1, 10, 1});
    auto* s = settler();
    // The layout rests at 568 and starts kDropHeight above it.
    EXPECT_FLOAT_EQ(s->_widget->getPositionY(), 568.f + DlgSettler::kDropHeight);
    EXPECT_TRUE(audio_->currentMusic().empty());
    step(framesFor(DlgSettler::kDropTime) + 1);
    EXPECT_FLOAT_EQ(s->_widget->getPositionY(), 568.f);
    step(framesFor(DlgSettler::kMusicDelay));
    EXPECT_NE(audio_->currentMusic().find("battle"), std::string::npos);
    EXPECT_TRUE(audio_->musicLooping());
}

TEST_F(DlgSettlerTest, ContinueLeadsOn) {
    struct Case {
        int result, front, wall;
        const char* to;
        int gifts;
    };
    // The repair comes first, so a fallen line reads 0 only with no crew.
    user().setHerolock({});
    // A win goes to SearchBack even with both lines at 0. Of the three defeats, the one with the
    // front at 0 also offers a pack; a fallen wall alone does not.
    for (const Case& c : {Case{1, 0, 0, "SearchBack", 0}, Case{0, 100, 0, "Menu", 0}, Case{0, 0, 100, "Menu", 1},
                          Case{0, 50, 100, "Menu", 0}}) {
        // The counters run on through the cases, so each case compares the difference from here.
        const int menus = noted["Menu"].shows, backs = noted["SearchBack"].shows, gifts = giftShows;
        user().setFrontCurHP(c.front);
        user().setWallCurHP(c.wall);
        GameUIManager::setshow_window("settle", ScreenData{c.result, 0, 2});
        settler()->onContinue();
        EXPECT_FALSE(settler()->isShowing);
        EXPECT_EQ(noted["Menu"].shows - menus, std::string(c.to) == "Menu" ? 1 : 0) << c.front << c.wall;
        EXPECT_EQ(noted["SearchBack"].shows - backs, std::string(c.to) == "SearchBack" ? 1 : 0);
        if (std::string(c.to) == "Menu") {
            EXPECT_EQ(noted["Menu"].data.asInt(), -1);
        }
        EXPECT_EQ(giftShows - gifts, c.gifts);
        if (c.gifts) {
            // intAt counts from 1, so this reads the first value handed to the gift screen.
            EXPECT_EQ(giftData.intAt(1), 2);
        }
    }
}

} // namespace
