// The hero info panel: where it pops up beside its anchor, what it fills in,
// its fade-in and an unknown survivor.
#include "entity/HeroInfo.h"

#include <gtest/gtest.h>

#include "config/ContentTables.h"
#include "config/SkillConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/ui/Text.h"
#include "support/ScreenFixture.h"

namespace {

// Gives each test a fresh panel under its own parent node. Anchors are added straight to the
// scene, beside that parent.
class HeroInfoTest : public vtest::ScreenFixture {
protected:
    // This hides the base class's static function of the same name, so the base has to be called
    // by hand. The tables are loaded once for the suite, which is why a test that changes an entry
    // must put it back.
    static void SetUpTestSuite() {
        ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }

    void SetUp() override {
        ScreenFixture::SetUp();
        parent = eng::Node::create();
        scene().addChild(parent);
        info = std::make_unique<HeroInfo>();
        // The panel gets a plain pointer; the fixture's own handle keeps the node alive.
        info->setParn(parent.get());
    }

    // A 100 x 100 widget with its bottom-left corner at the point.
    eng::ui::Widget* anchorAt(float x, float y) {
        auto w = eng::ui::Widget::create();
        w->setContentSize({100, 100});
        w->setAnchorPoint({0, 0});
        w->setPosition(x, y);
        scene().addChild(w);
        return w.get();
    }
    // Gives "?" for a null widget or one that is not a Text, so a wrong layout fails the
    // comparison instead of crashing the test.
    static std::string textOf(eng::ui::Widget* w) {
        auto* t = dynamic_cast<eng::ui::Text*>(w);
        return t ? t->getString() : "?";
    }

    // Declared before info, so it is destroyed after the panel that hangs on it.
    eng::NodePtr parent;
    std::unique_ptr<HeroInfo> info;
};

TEST_F(HeroInfoTest, LoadsHiddenWithEveryTextAndHangsAtItsZ) {
    ASSERT_TRUE(info->view);
    EXPECT_FALSE(info->view->isVisible());
    EXPECT_EQ(info->view->getParent(), parent.get());
    EXPECT_EQ(info->view->getLocalZOrder(), HeroInfo::kPanelZ);
    EXPECT_TRUE(info->name && info->force && info->probe);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(info->skillName[i] && info->skillInfo[i]) << i;
    // rfind from position 0 matches only a line that begins with "layout", so the word further
    // inside a line does not count.
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

// To the anchor's right unless the panel would leave the window, then to its
// left; centred on the anchor's bottom edge.
TEST_F(HeroInfoTest, PopsUpBesideTheAnchorInsideTheWindow) {
    const auto panel = info->view->getContentSize();
    ASSERT_GT(panel.width, 0);
    struct Case {
        float x, y;
        float wantX;
    };
    // The window is 640 wide and the anchor 100, so at this x the panel's right edge lands exactly
    // on 640 and still counts as inside. One point more and the panel flips to the left, its right
    // edge on the anchor's x.
    const float fitsExactly = 640 - 100 - panel.width;
    const Case cases[] = {{20, 500, 120},
                          {fitsExactly, 300, fitsExactly + 100},
                          {fitsExactly + 1, 300, fitsExactly + 1 - panel.width},
                          {500, 800, 500 - panel.width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        info->show(anchorAt(c.x, c.y), 1);
        EXPECT_TRUE(info->view->isVisible());
        EXPECT_NEAR(info->view->getPositionX(), c.wantX, 1e-3);
        EXPECT_NEAR(info->view->getPositionY(), c.y - panel.height / 2, 1e-3);
    }
}

TEST_F(HeroInfoTest, FillsTheSurvivorAndItsSkills) {
    const auto& hero = data_survivorConfigs[6];
    info->show(anchorAt(10, 500), 6);
    EXPECT_EQ(textOf(info->name), hero.name);
    EXPECT_EQ(textOf(info->force), std::to_string(hero.forcevalue));
    EXPECT_EQ(textOf(info->probe), std::to_string(hero.explorevalue));
    EXPECT_EQ(textOf(info->skillName[0]), data_skillConfigs[4].name);
    EXPECT_EQ(textOf(info->skillInfo[0]), data_skillConfigs[4].Info);
    EXPECT_EQ(textOf(info->skillName[1]), data_skillConfigs[3].name);
    EXPECT_EQ(textOf(info->skillInfo[1]), data_skillConfigs[3].Info);

    // A third skill fills the third pair; the next survivor with two clears it.
    SurvivorConfig three = hero;
    // Borrows entry 9 of the shared table for a survivor with three skills. The original is copied
    // first and put back straight after show(), since the texts are filled by then and later tests
    // read the same table.
    three.id = 9;
    three.skillID = ContentList<int>("skillID", {37, 3, 1});
    const SurvivorConfig original = data_survivorConfigs[9];
    survivorConfig(three);
    info->show(anchorAt(10, 500), 9);
    survivorConfig(original);
    EXPECT_EQ(textOf(info->skillName[2]), data_skillConfigs[1].name);
    EXPECT_EQ(textOf(info->skillInfo[2]), data_skillConfigs[1].Info);
    info->show(anchorAt(10, 500), 1);
    EXPECT_EQ(textOf(info->skillName[2]), "");
    EXPECT_EQ(textOf(info->skillInfo[2]), "");
}

TEST_F(HeroInfoTest, FadesInOverTwoSecondsAndHides) {
    info->show(anchorAt(10, 500), 2);
    EXPECT_EQ(info->view->getOpacity(), 0);
    step(framesFor(1.0));
    // One second is half of the fade, so the opacity is near 255 / 2; the tolerance of 4 allows
    // for whole frames.
    EXPECT_NEAR(info->view->getOpacity(), 128, 4);
    step(framesFor(1.0));
    EXPECT_EQ(info->view->getOpacity(), 255);
    info->hide();
    EXPECT_FALSE(info->view->isVisible());
    // A new show fades in from nothing again.
    info->show(anchorAt(10, 500), 2);
    EXPECT_EQ(info->view->getOpacity(), 0);
}

TEST_F(HeroInfoTest, AnUnknownSurvivorIsNotShown) {
    // Number 5 has no entry in the survivor table. The second call below has a known survivor but
    // no anchor to stand beside, and the panel stays hidden then too.
    info->show(anchorAt(10, 500), 5);
    EXPECT_TRUE(printed("HeroInfo: no survivor 5"));
    EXPECT_FALSE(info->view->isVisible());
    info->show(nullptr, 1);
    EXPECT_FALSE(info->view->isVisible());
}

}  // namespace
