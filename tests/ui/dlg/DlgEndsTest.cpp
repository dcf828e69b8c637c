// The story screen of a lost front line: its text and entrance, and the tap
// that leads back to the menu with the pack-2 offer while it is not bought.
#include "ui/dlg/DlgEnds.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Utils.h"

namespace {

// Stands in for a real screen and records into the fixture's variables, so the numbers outlive the
// window object. Both pointers must stay valid as long as the window exists.
class NotedScreen : public Dlgbase {
public:
    NotedScreen(int* shows, ScreenData* data) : shows_(shows), data_(data) {}
    void show() override {
        ++*shows_;
        *data_ = data;
        // The override does not call the base class's show, so it has to set the flag itself.
        isShowing = true;
    }

private:
    int* shows_;
    ScreenData* data_;
};

class DlgEndsTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<NotedScreen>(&menuShows, &menuData); });
        GameUIManager::registerWindow("gift", [this] { return std::make_unique<NotedScreen>(&giftShows, &giftData); });
        UserManager::getInstance().init();
    }

    static DlgEnds* ends() { return GameUIManager::find<DlgEnds>("ends"); }

    // Touches a fixed point of the screen rather than a button, since the whole panel takes the
    // tap.
    void tapPanel() {
        const eng::Vec2 p{320, 300};
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }

    int menuShows = 0, giftShows = 0;
    ScreenData menuData, giftData;
};

TEST_F(DlgEndsTest, LayoutHasItsFourTaggedWidgets) {
    expectWidgets(DlgEnds::kLayout, {"touch_panel", "image", "story", "prompt"});
    // Registering a window does not build it. The first show does, so the widgets can be checked
    // only after that.
    EXPECT_FALSE(GameUIManager::find_window("ends"));
    GameUIManager::show_window("ends");
    ASSERT_TRUE(ends());
    EXPECT_TRUE(ends()->text && ends()->panel && ends()->image && ends()->prompt);
    EXPECT_EQ(ends()->text->getTag(), DlgEnds::kTextTag);
    EXPECT_EQ(ends()->panel->getTag(), DlgEnds::kPanelTag);
    EXPECT_EQ(ends()->image->getTag(), DlgEnds::kImageTag);
    EXPECT_EQ(ends()->prompt->getTag(), DlgEnds::kPromptTag);
    EXPECT_TRUE(ends()->panel->isTouchEnabled());
}

TEST_F(DlgEndsTest, StoryIsSixLinesEachPaddedWithEmptyLinesBetween) {
    GameUIManager::show_window("ends");
    const auto& story = dynamic_cast<eng::ui::Text*>(ends()->text)->getString();
    EXPECT_EQ(story, DlgEnds::storyText());
    const auto lines = Utils::Split(story, "\n");
    // Six story lines with an empty one between each pair make 6 + 5 = 11 pieces; even indexes
    // hold text and odd ones are empty.
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i % 2) {
            EXPECT_TRUE(lines[i].empty()) << i;
        } else {
            // One space, at least one character and one space. The assert also makes the access to
            // index 1 below valid.
            ASSERT_GE(lines[i].size(), 3u);
            EXPECT_EQ(lines[i].front(), ' ') << i;
            EXPECT_EQ(lines[i].back(), ' ') << i;
            EXPECT_NE(lines[i][1], ' ') << i;
        }
    }
}

TEST_F(DlgEndsTest, EntranceFadesInAndThePromptBlinksWhileShown) {
    GameUIManager::show_window("ends");
    auto* dlg = ends();
    EXPECT_EQ(dlg->text->getOpacity(), 0);
    EXPECT_EQ(dlg->image->getOpacity(), 0);
    step(framesFor(0.5));
    // Half of a one-second fade is about 128 of 255; the tolerance takes up the rounding to whole
    // frames.
    EXPECT_NEAR(dlg->text->getOpacity(), 128, 10);
    step(framesFor(0.5));
    EXPECT_EQ(dlg->text->getOpacity(), 255);
    EXPECT_EQ(dlg->image->getOpacity(), 255);
    // Two blinks every 3 seconds: the prompt is hidden for a part of each.
    int hiddenRuns = 0;
    bool wasVisible = dlg->prompt->isVisible();
    // Looks at the prompt after every single frame and counts the changes from visible to hidden,
    // so one long hidden stretch counts once. Six seconds hold two rounds of two blinks, which
    // makes four.
    for (int f = 0; f < framesFor(6); ++f) {
        step();
        if (wasVisible && !dlg->prompt->isVisible()) ++hiddenRuns;
        wasVisible = dlg->prompt->isVisible();
    }
    EXPECT_EQ(hiddenRuns, 4);
    // A hide stops it; the next show starts the entrance again.
    GameUIManager::hide_window("ends");
    EXPECT_EQ(dlg->prompt->getNumberOfRunningActions(), 0u);
    GameUIManager::show_window("ends");
    EXPECT_EQ(dlg->text->getOpacity(), 0);
    // Exactly one action shows that the blink was started again and not stacked on one left from
    // the first show.
    EXPECT_EQ(dlg->prompt->getNumberOfRunningActions(), 1u);
}

TEST_F(DlgEndsTest, TapLeadsToTheMenuAndThePackTwoOfferWhileNotBought) {
    struct Case {
        int giftLock2;
        int offers;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.giftLock2);
        UserManager::getInstance().setGiftLock({1, c.giftLock2, 0, 0, 0, 0, 0, 0, 0});
        // Both rounds share the stub screens and the event list, so leftovers from the first round
        // would spoil the counts of the second.
        menuShows = giftShows = 0;
        guide_->events.clear();
        GameUIManager::show_window("ends");
        // Acts at once, before the fade-in has ended.
        step(2);
        tapPanel();
        EXPECT_EQ(menuShows, 1);
        EXPECT_EQ(giftShows, c.offers);
        if (c.offers) {
            EXPECT_EQ(giftData.size(), 1u);
            EXPECT_EQ(giftData.intAt(1), 2);
        }
        EXPECT_FALSE(ends()->isShowing);
        EXPECT_FALSE(GameUIManager::get_win_status("ends"));
        // Menu first, then the offer above it, then the story screen goes.
        std::vector<std::string> wanted{"ow_Menu"};
        if (c.offers) wanted.push_back("ow_gift");
        wanted.push_back("hw_ends");
        std::vector<std::string> got;
        for (const auto& e : guide_->events)
            if (e != "ow_ends") got.push_back(e);
        EXPECT_EQ(got, wanted);
    }
}

}  // namespace
