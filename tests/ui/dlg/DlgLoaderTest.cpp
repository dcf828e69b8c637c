// The loading screen: the bar's timeline with its six creations, the
// hand-over to the menu, the first-run logo and its tap, the daily-login gate.
#include "ui/dlg/DlgLoader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"
#include "engine/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Calendar.h"

namespace {

constexpr const char* kCreated[] = {"gift", "Menu", "Fight", "Survivor", "SearchBack", "readyfight"};
constexpr int kToday = 200;
// 100 frames move the bar, 6 build a screen, the next one hands over.
constexpr int kHandOverFrame = 107;

class DlgLoaderTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Calendar::setDayOfYearForTest(kToday);
        // The six screens and the daily login are bare stand-ins that note
        // the bar at their creation.
        for (const char* name : kCreated) stubWindow(name);
        stubWindow("evenry");
    }
    void TearDown() override {
        Calendar::setDayOfYearForTest(std::nullopt);
        ScreenFixture::TearDown();
    }

    void stubWindow(const std::string& name) {
        GameUIManager::registerWindow(name, [this, name] {
            auto* loader = GameUIManager::find<DlgLoader>("load");
            createdAt[name] = loader && loader->loaderprogress ? int(loader->loaderprogress->getPercent()) : -1;
            return Dlgbase::create();
        });
    }

    DlgLoader* startLoading() {
        GameUIManager::setshow_window("load", ScreenData{1});
        return GameUIManager::find<DlgLoader>("load");
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }
    static void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    static bool menuShown() { return GameUIManager::get_win_status("Menu"); }

    std::map<std::string, int> createdAt;
};

TEST_F(DlgLoaderTest, LayoutHasTheBarTheFrontPanelAndTheLogo) {
    expectWidgets(DlgLoader::kLayout, {"loaderprogress", "panel_loading", "imgLogo"});
    auto* loader = dynamic_cast<DlgLoader*>(GameUIManager::create_window("load"));
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->loaderprogress);
    ASSERT_TRUE(loader->imgLogo);
    EXPECT_FALSE(loader->imgLogo->isVisible());
    EXPECT_TRUE(loader->imgLogo->isTouchEnabled());
    EXPECT_EQ(eng::ui::LayoutReader::seekWidgetByTag(loader->_widget.get(), DlgLoader::kTagFront)->getLocalZOrder(), 2);
    // The game's logo is added beneath the front panel.
    bool logo = false;
    for (const auto& child : loader->_widget->getChildren()) {
        if (!dynamic_cast<eng::Sprite*>(child.get())) continue;
        logo = true;
        EXPECT_EQ(child->getPosition(), eng::Vec2(320, 240));
        EXPECT_EQ(child->getLocalZOrder(), 1);
    }
    EXPECT_TRUE(logo);
}

TEST_F(DlgLoaderTest, LaterStartBuildsSixScreensAtTheirBarValuesAndHandsOverOnFrame107) {
    UserManager::getInstance().setOpenGameFirst(false);
    auto* loader = startLoading();
    ASSERT_TRUE(loader);
    EXPECT_EQ(audio_->currentMusic(), "sounds/battle.mp3");
    step(kHandOverFrame - 1);
    const std::map<std::string, int> expected = {{"gift", 4},      {"Menu", 20},        {"Fight", 36},
                                                 {"Survivor", 52}, {"SearchBack", 68}, {"readyfight", 84}};
    EXPECT_EQ(createdAt, expected);
    EXPECT_FLOAT_EQ(loader->loaderprogress->getPercent(), 100);
    EXPECT_FALSE(menuShown());
    // Built ahead, the screens raise no show events until they are shown.
    for (const char* name : kCreated) EXPECT_EQ(count(std::string("ow_") + name), 0) << name;
    // No logo on a later start: a tap where it would be does nothing.
    tap({320, 568});
    EXPECT_FALSE(menuShown());

    step(1);
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(GameUIManager::get_win_status("load"));
    EXPECT_FALSE(loader->imgLogo->isVisible());
    EXPECT_EQ(count("ow_Menu"), 1);
    EXPECT_EQ(count("hw_load"), 1);
    const RecordingTelemetry::Record open{RecordingTelemetry::Record::UI, 1, 1};
    const RecordingTelemetry::Record close{RecordingTelemetry::Record::UI, 1, 2};
    EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), open), telemetry_->records.end());
    EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), close), telemetry_->records.end());
    step(300);
    EXPECT_EQ(count("ow_Menu"), 1);
}

TEST_F(DlgLoaderTest, FirstRunShowsTheLogoForFiveSecondsThenHandsOverAndClearsTheFlag) {
    ASSERT_TRUE(UserManager::getInstance().getOpenGameFirst());
    auto* loader = startLoading();
    step(kHandOverFrame);
    EXPECT_TRUE(loader->imgLogo->isVisible());
    EXPECT_FALSE(menuShown());
    step(framesFor(DlgLoader::kLogoSeconds) - 2);
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(UserManager::getInstance().getOpenGameFirst());
    step(3);
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(loader->imgLogo->isVisible());
    EXPECT_FALSE(UserManager::getInstance().getOpenGameFirst());
}

TEST_F(DlgLoaderTest, TapOnTheLogoHandsOverAtOnceAndOnlyOnce) {
    startLoading();
    step(kHandOverFrame + 10);
    ASSERT_FALSE(menuShown());
    tap({320, 568});
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(UserManager::getInstance().getOpenGameFirst());
    // The pending five seconds die with the hidden loader.
    step(framesFor(DlgLoader::kLogoSeconds) + 10);
    EXPECT_EQ(count("ow_Menu"), 1);
    EXPECT_EQ(count("hw_load"), 1);
}

TEST_F(DlgLoaderTest, DailyLoginOpensAboveTheMenuWhenDue) {
    struct Case {
        int days;
        int guidestep;
        int daily;
        bool tap;
        bool opens;
    };
    const Case cases[] = {
        {1, 0, 0, false, false},         // fresh game
        {2, 20, 0, false, false},        // neither test passes
        {3, 0, 0, false, true},          // day 3
        {3, 0, kToday, false, false},    // claimed today
        {1, 21, kToday - 1, false, true}, // tutorial over
        {1, 2, 0, false, false},         // tutorial step 2 without a tap
        {1, 2, 0, true, true},           // the tap relaxes the step test to > 1
        {1, 1, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "days " << c.days << " step " << c.guidestep << " daily " << c.daily
                                        << " tap " << c.tap);
        TearDown();
        SetUp();
        auto& user = UserManager::getInstance();
        user.setDays(c.days);
        user.setDaily(c.daily);
        user.setOpenGameFirst(c.tap);
        eng::KeyValueStore::shared().setInt("guidestep", c.guidestep);
        startLoading();
        step(kHandOverFrame + (c.tap ? 5 : 0));
        if (c.tap) tap({320, 568});
        ASSERT_TRUE(menuShown());
        EXPECT_EQ(GameUIManager::get_win_status("evenry"), c.opens);
        const auto inShow = GameUIManager::get_all_inshow();
        if (c.opens) {
            EXPECT_EQ(inShow.back(), "evenry");
        }
    }
}

TEST_F(DlgLoaderTest, OtherDataShowsTheNamedWindowOnTheFirstFrame) {
    GameUIManager::setshow_window("load", ScreenData{"Fight", ScreenData{7}});
    auto* loader = GameUIManager::find<DlgLoader>("load");
    step(1);
    EXPECT_FLOAT_EQ(loader->loaderprogress->getPercent(), 1);
    EXPECT_TRUE(GameUIManager::get_win_status("Fight"));
    EXPECT_FALSE(GameUIManager::get_win_status("load"));
    EXPECT_EQ(GameUIManager::find_window("Fight")->data.intAt(1), 7);
}

// Hidden, the screen frees its images' pixels, drawn (the background, the
// game's logo) or not (the first-run splash); shown again it draws them from
// their files.
TEST_F(DlgLoaderTest, HiddenItLetsGoOfItsImagesAndDrawsThemAgainWhenShown) {
    auto& d = eng::Director::getInstance();
    auto& cache = d.getTextureCache();
    const char* images[] = {"uix/loader/bg.jpg", "uix/loader/splash.png", "uix/logo.png"};
    GameUIManager::setshow_window("load", ScreenData{"Fight", ScreenData{7}});
    d.drawScene();
    step(1);
    ASSERT_FALSE(GameUIManager::get_win_status("load"));
    for (const char* image : images) {
        SCOPED_TRACE(image);
        auto tex = cache.getTextureForKey(image);
        ASSERT_NE(tex, nullptr);
        EXPECT_FALSE(tex->releasePixels()) << "still held after the screen was hidden";
    }
    // Shown again, it draws them from their files (and so holds them again).
    GameUIManager::setshow_window("load", ScreenData{"Fight", ScreenData{7}});
    d.drawScene();
    for (const char* image : {"uix/loader/bg.jpg", "uix/logo.png"}) {
        SCOPED_TRACE(image);
        EXPECT_TRUE(cache.getTextureForKey(image)->releasePixels()) << "not drawn again";
    }
}

} // namespace
