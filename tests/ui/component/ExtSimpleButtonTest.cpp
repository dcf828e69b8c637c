/*
 * Builds a button from ComponentUtil::createFastRed1, sends it simulated touches and checks its
 * looks, its taps and the lines it prints. The fixture owns the button while the scene holds its
 * view, so the two can go at different times, and two cases depend on that. Taps arrive either
 * through the touch path or by a direct call to activate, and both end in the handler that raises
 * clicks_. The last case builds its own buttons from frame names that are partly or wholly absent.
 */
#include "ui/component/ExtSimpleButton.h"

#include "ui/ComponentUtil.h"
#include "ui/component/UISheetFixture.h"

#include <gtest/gtest.h>

namespace {

// The 60 x 40 button is centred here, so it covers x 290 to 350 and y 548 to 588.
const eng::Vec2 kAt{320, 568};

class ExtSimpleButtonTest : public vtest::UISheetFixture {
protected:
    void SetUp() override {
        UISheetFixture::SetUp();
        button_ = ComponentUtil::createFastRed1();
        button_->setPosition(kAt.x, kAt.y);
        button_->setTouchClickFun([this](AbstractNode*, eng::Vec2) { ++clicks_; });
        scene().addChild(button_->view);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the button goes before the base fixture is taken down.
        button_.reset();
        UISheetFixture::TearDown();
    }
    // The looks in the item, in the order normal, pressed, disabled.
    std::vector<eng::Sprite*> looks() const {
        // A child that is not a sprite comes out as null, so callers test an entry before using
        // it. The pointers are borrowed from the image and last only as long as its children do.
        std::vector<eng::Sprite*> out;
        for (const auto& c : button_->image->getChildren()) out.push_back(dynamic_cast<eng::Sprite*>(c.get()));
        return out;
    }
    void tap(eng::Vec2 down, eng::Vec2 up) {
        touch(eng::TouchPhase::Began, down);
        touch(eng::TouchPhase::Ended, up);
    }

    std::unique_ptr<ExtSimpleButton> button_;
    int clicks_ = 0;
};

TEST_F(ExtSimpleButtonTest, TheThreeLooksAreFramesOfTheCommonSheet) {
    ASSERT_EQ(button_->view->getChildrenCount(), 1u);
    EXPECT_EQ(button_->view->getChildren()[0], button_->image);
    auto l = looks();
    ASSERT_EQ(l.size(), 3u);
    // Positions within the sheet's texture: the pressed look lies one button width (60) to the
    // right of the normal one, the disabled look one height (40) along the other axis.
    const eng::Vec2 origins[] = {{0, 0}, {60, 0}, {0, 40}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(l[i] && l[i]->getSpriteFrame());
        EXPECT_EQ(l[i]->getSpriteFrame()->getTexture()->getKey(), "ui/common_1.png");
        EXPECT_EQ(l[i]->getSpriteFrame()->getRect().origin, origins[i]);
    }
    EXPECT_EQ(button_->getContentSize().width, 60);
    EXPECT_EQ(button_->getContentSize().height, 40);
    EXPECT_TRUE(lines_->empty());
}

TEST_F(ExtSimpleButtonTest, ThePressedLookShowsWhileTheTouchIsDownAndTheDisabledOneWhenDisabled) {
    auto l = looks();
    ASSERT_EQ(l.size(), 3u);
    // Reads the visibility afresh at each call, so one lambda serves before and after every touch.
    auto shown = [&] { return std::vector<bool>{l[0]->isVisible(), l[1]->isVisible(), l[2]->isVisible()}; };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    touch(eng::TouchPhase::Began, kAt);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    button_->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(ExtSimpleButtonTest, OnlyAReleaseOnAnEnabledButtonIsATap) {
    struct Case {
        const char* what;
        eng::Vec2 down, up;
        bool enabled;
        int clicks;
    };
    // Offsets are measured against half the size, 30 by 20: 29 and 19 are still inside, 31 and 21
    // are just outside.
    const Case cases[] = {
        {"on the button", kAt, kAt, true, 1},
        {"near its edge", {kAt.x + 29, kAt.y - 19}, {kAt.x + 29, kAt.y - 19}, true, 1},
        {"released off it", kAt, {kAt.x + 31, kAt.y}, true, 0},
        {"begun off it", {kAt.x, kAt.y + 21}, kAt, true, 0},
        {"disabled", kAt, kAt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves all rows, so the count, the printed lines and the enabled state are
        // set again for each.
        clicks_ = 0;
        lines_->clear();
        button_->setEnabled(c.enabled);
        tap(c.down, c.up);
        EXPECT_EQ(clicks_, c.clicks);
        EXPECT_EQ(countPrinted("ExtSimpleButton tap"), c.clicks);
    }
}

TEST_F(ExtSimpleButtonTest, TheTapAnswersTheClickValueOnceSet) {
    // With no return value set the result is empty, but the handler still runs, which is why three
    // calls give three clicks.
    EXPECT_EQ(button_->activate(), std::nullopt);
    button_->setTouchClickReturnValue(false);
    EXPECT_EQ(button_->activate(), false);
    button_->setTouchClickReturnValue(true);
    EXPECT_EQ(button_->activate(), true);
    EXPECT_EQ(clicks_, 3);
}

TEST_F(ExtSimpleButtonTest, NoTapAfterTheTapHandlerIsRemoved) {
    button_->unregisterScriptTapHandler();
    // Removing a handler that is already gone must be harmless.
    button_->unregisterScriptTapHandler();
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(printed("ExtSimpleButton tap"));
}

TEST_F(ExtSimpleButtonTest, AButtonDroppedWhileItsViewStaysTakesNoMoreTouches) {
    // Keeps a handle to the view so its parent can still be read once the button is gone.
    auto view = button_->view;
    button_.reset();
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(view->getParent(), &scene());
}

TEST_F(ExtSimpleButtonTest, AHandlerThatDropsItsButtonDuringTheTapIsSafe) {
    button_->setTouchClickFun([this](AbstractNode*, eng::Vec2) {
        // Counted before the reset, because the reset destroys the button whose handler is still
        // running; nothing captured is read afterwards.
        ++clicks_;
        button_.reset();
    });
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 1);
    // The view may still be hit, but no button is left to count it.
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ExtSimpleButtonTest, MissingFramesAreReportedAndLeaveAButton) {
    struct Case {
        const char* sheet;
        const char *normal, *pressed, *disabled;
        std::vector<std::string> lines;
        size_t looks;
    };
    // A missing normal look still takes up a child, while a missing pressed or disabled one is
    // left out. So frame 99 missing gives 2 children, and sheet nosuch, with nothing found, gives
    // 1.
    const Case cases[] = {
        {"common", "10", "99", "12", {"ExtSimpleButton: sheet common has no frame 99"}, 2},
        {"common", "98", "11", "", {"ExtSimpleButton: sheet common has no frame 98",
                                     "ExtSimpleButton: sheet common has no frame "}, 2},
        {"nosuch", "10", "11", "12", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet + std::string(" ") + c.normal);
        // Cleared at the start of a row and not at its end, so the lines of the nosuch row are
        // still there for the counts after the loop.
        lines_->clear();
        auto b = ExtSimpleButton::create(c.sheet, c.normal, c.pressed, c.disabled);
        ASSERT_TRUE(b && b->view && b->image);
        EXPECT_EQ(b->image->getChildrenCount(), c.looks);
        for (const auto& line : c.lines) EXPECT_TRUE(printed(line)) << line;
        // Neither call has an expectation: they must simply run with looks absent.
        b->setEnabled(false);
        b->activate();
    }
    // A sheet without a table names every look it could not cut.
    EXPECT_EQ(countPrinted("ExtSimpleButton: sheet nosuch has no frame 10"), 1);
    EXPECT_EQ(countPrinted("ExtSimpleButton: sheet nosuch has no frame 12"), 1);
}

} // namespace
