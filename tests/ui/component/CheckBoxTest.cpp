/*
 * Tests a CheckBox group that keeps one box chosen, where the chosen box is the one left
 * unselected. Boxes are numbered from one in the order AddObj takes them, and callbacks receive
 * that number. The fixture also puts each box into the scene, so that a choice can be made by a
 * touch as well as by setMode.
 */
#include "ui/component/CheckBox.h"

#include "engine/Console.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class CheckBoxTest : public vtest::ScreenFixture {
protected:
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (const auto& b : boxes_) out.push_back(b->isSelected());
        return out;
    }
    void addBoxes(CheckBox& group, int n) {
        for (int i = 0; i < n; ++i) {
            auto b = eng::ui::CheckBox::create("uix/common/btn_green.png", "uix/common/btn_blue.png");
            b->setPosition(100, 200 + 150 * float(i));
            scene().addChild(b);
            boxes_.push_back(b);
            group.AddObj(b);
        }
    }
    std::vector<std::shared_ptr<eng::ui::CheckBox>> boxes_;
};

TEST_F(CheckBoxTest, TheChosenBoxIsTheUntickedOne) {
    auto group = CheckBox::create();
    addBoxes(*group, 3);
    EXPECT_EQ(group->GetLongs(), 3);
    group->Initer();
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true}));

    std::vector<int> got;
    group->setMode(3, [&](int i) { got.push_back(i); });
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(got, std::vector<int>{3});

    eng::ConsoleCapture console;
    // Neither 4 nor 0 is a box of this group of three, so the choice stays at 3.
    group->setMode(4);
    group->setMode(0);
    EXPECT_EQ(group->chosen(), 3);
    EXPECT_TRUE(console.contains("CheckBox: no box 4"));
}

TEST_F(CheckBoxTest, RadioButtonsNeedTwoBoxesAndChooseOnATap) {
    auto one = CheckBox::create();
    addBoxes(*one, 1);
    EXPECT_FALSE(one->RadioButtons([](int) {}));

    // Lets states() list the new group alone. The first group's box stays in the scene.
    boxes_.clear();
    auto group = CheckBox::create();
    addBoxes(*group, 2);
    group->Initer();
    std::vector<int> got;
    ASSERT_TRUE(group->RadioButtons([&](int i) { got.push_back(i); }));
    // Boxes stand at y = 200 + 150 * i with i from 0, so y 350 is box number 2.
    touch(eng::TouchPhase::Began, {100, 350});
    touch(eng::TouchPhase::Ended, {100, 350});
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_EQ(states(), (std::vector<bool>{true, false}));
}

} // namespace
