// The dispatch summary: the crews and their values before a battle from the
// stored dispatch list, the results handed in after it, and the ways out.
#include "ui/dlg/DlgGameTips.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "config/SkillConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/HeroEquire.h"
#include "support/LayoutChecker.h"
#include "ui/dlg/DlgDis.h"

namespace {

class DlgGameTipsTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        for (const char* name : {"Menu", "Fight"}) {
            // The factory keeps this reference after SetUp returns. That holds because std::map
            // never moves its elements, so adding the second name leaves the first entry where it
            // was.
            auto& n = noted[name];
            GameUIManager::registerWindow(name, [&n] { return std::make_unique<vtest::NotedScreen>(&n.shows, &n.data); });
        }
    }
    struct Noted {
        int shows = 0;
        ScreenData data;
    };
    static DlgGameTips* tips() { return GameUIManager::find<DlgGameTips>("gametip"); }
    static eng::ui::Widget* row(eng::ui::Widget* panel, const std::string& name) {
        return eng::ui::LayoutReader::seekWidgetByName(panel, name);
    }
    // A missing or differently typed widget gives a marker string, so the comparison fails with a
    // readable text instead of a null access.
    static std::string value(eng::ui::Widget* panel, const std::string& rowName) {
        auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::seekWidgetByName(row(panel, rowName), "text_value"));
        return t ? t->getString() : "<no text>";
    }
    // Icons a row lacks are skipped, and each visible one adds 1 through the bool.
    static int iconsShown(eng::ui::Widget* panel, const std::string& rowName) {
        int n = 0;
        for (int k = 1; k <= 4; ++k)
            if (auto* i = eng::ui::LayoutReader::seekWidgetByName(row(panel, rowName), "icon_" + std::to_string(k)))
                n += i->isVisible();
        return n;
    }
    // Began and Ended land on the same point, the widget's anchor in world space. The assertion
    // leaves only this helper, so the calling test runs on after a failure.
    void tap(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    std::map<std::string, Noted> noted;
};

TEST_F(DlgGameTipsTest, LayoutHasEveryWidgetTheScreenUses) {
    expectWidgets(DlgGameTips::kLayout, {"Image_5", "Image_5_0", "Button_42", "Button_64_0", "Button_183", "row_bunker",
                                         "row_repair", "row_explore", "row_retake", "text_value", "icon_1", "icon_4"});
}

TEST_F(DlgGameTipsTest, BeforeABattleShowsEachCrewAndWhatItBrings) {
    HeroEquire::List l{};
    l[0] = 1;
    l[2] = 3;
    l[4] = 2;
    l[9] = 4;
    l[12] = 6;
    // Slots 20 to 24 get 7, 8, 9, 0, 0. With the five slots set above, eight are filled, which
    // matches the icon counts 2 + 2 + 3 + 1 checked below.
    for (int s = 21; s <= 25; ++s) l[s - 1] = s - 21 + 7 <= 9 ? s - 21 + 7 : 0;
    HeroEquire::set(l);
    GameUIManager::setshow_window("gametip", 1);
    auto* before = tips()->Image_5;
    EXPECT_TRUE(before->isVisible());
    EXPECT_FALSE(tips()->Image_5_0->isVisible());
    // The expected numbers come from the same calculation the game uses, so the checks are about
    // format and order. Explore reads entry 3 and retake entry 2, which is not the order of the
    // rows.
    const auto v = DlgDis::getDisDatas(l);
    EXPECT_EQ(value(before, "row_bunker"), std::to_string(5 * v[0].force) + "点  " + DlgGameTips::skillNames({1, 3}));
    EXPECT_EQ(value(before, "row_repair"), "前线 " + std::to_string(v[1].frontExplore) + "  城墙 " + std::to_string(v[1].wallExplore));
    EXPECT_EQ(value(before, "row_explore"), std::to_string(v[3].flips) + "次  安全 " + std::to_string(v[3].safety) + "%");
    EXPECT_EQ(value(before, "row_retake"), std::to_string(v[2].force) + "%");
    EXPECT_EQ(iconsShown(before, "row_bunker"), 2);
    EXPECT_EQ(iconsShown(before, "row_repair"), 2);
    EXPECT_EQ(iconsShown(before, "row_explore"), 3);
    EXPECT_EQ(iconsShown(before, "row_retake"), 1);

    tap(tips()->Button_64_0->button);
    EXPECT_EQ(noted["Fight"].shows, 1);
    EXPECT_FALSE(tips()->isShowing);
}

TEST_F(DlgGameTipsTest, SkillNamesEndEachWithAComma) {
    const auto& s1 = data_survivorConfigs[1];
    const auto& s3 = data_survivorConfigs[3];
    EXPECT_EQ(DlgGameTips::skillNames({1, 3}),
              data_skillConfigs[s1.skillID[1]].name + "," + data_skillConfigs[s3.skillID[1]].name + ",");
    EXPECT_EQ(DlgGameTips::skillNames({}), "");
    // Survivor 5 adds neither a name nor a comma, just like an empty list.
    EXPECT_EQ(DlgGameTips::skillNames({5}), "");
}

TEST_F(DlgGameTipsTest, AfterABattleShowsWhatWasHandedIn) {
    GameUIManager::create_window("gametip");
    // The results are handed in first and setShows2 comes last: crew 2 and 4 for the bunker row,
    // then 3 for explore and 45 for retake.
    tips()->setDate2({2, 4});
    tips()->setDate1(3, 45);
    tips()->setShows2();
    auto* after = tips()->Image_5_0;
    EXPECT_TRUE(after->isVisible());
    EXPECT_FALSE(tips()->Image_5->isVisible());
    EXPECT_EQ(value(after, "row_bunker"), data_survivorConfigs[2].name + "  " + data_survivorConfigs[4].name + "  ");
    EXPECT_EQ(iconsShown(after, "row_bunker"), 2);
    EXPECT_EQ(value(after, "row_explore"), "3");
    EXPECT_EQ(value(after, "row_retake"), "45");
    tap(tips()->Button_183->button);
    EXPECT_EQ(noted["Menu"].shows, 1);
}

} // namespace
