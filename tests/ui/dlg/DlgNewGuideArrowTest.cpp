// The guide's arrows against the layouts of the screens they show on: each
// arrow's tip lies on, or points straight down at, what its sequence's words
// name, and the big-move buttons it points among stand apart.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "config/GuideUIConfig.h"
#include "engine/ui/LayoutReader.h"
#include "manager/GuideTables.h"
#include "support/LayoutGeometry.h"
#include "support/ScreenFixture.h"
#include "ui/ScreenData.h"
#include "ui/dlg/DlgNewGuide.h"

namespace {

// How far above a widget the tip may stop and still point at it: the arrow
// bobs up 12 points in its clip.
constexpr float kReach = 14;
// How far across from the middle of what it names the tip may be: less than
// a finger's width, so that a player sees which control is meant.
constexpr float kOffMiddle = 25;

// The widgets of a battle HUD that take a touch or carry a count; an arrow
// meant for the field must land on none of them.
const char* const kHudControls[] = {"skill1", "skill2", "skill3", "skill4", "hongjiang", "luolei", "btn_stop", "btn_set"};

struct ArrowCase {
    int sequence;
    const char* layout;
    // The widget the words name; empty: the battlefield itself (no control).
    const char* target;
    const char* words;
};

// Sequence 51's words hand over the rocket launcher, which the battle's
// placement table puts at (500, 860) or (560, 960), far from its arrow at the
// bottom of the screen: no layout widget can stand for it, so the arrow is
// only held to land on no other control.
const ArrowCase kArrows[] = {
    {1, "uix/fight_ui.json", "", "tap the field to fire"},
    {3, "uix/fight_ui.json", "skill1", "the button at the lower left calls the air raid"},
    {4, "uix/menu.json", "btn_begin", "the next attack: the start button"},
    {51, "uix/fight_ui.json", "", "the launcher is yours (placed by the battle, not the layout)"},
    {6, "uix/menu.json", "btn_begin", "the button below"},
};

bool pointsAt(eng::Vec2 tip, const eng::Rect& r) {
    return tip.x >= r.getMinX() && tip.x <= r.getMaxX() && tip.y >= r.getMinY() && tip.y <= r.getMaxY() + kReach;
}

class GuideArrowTargets : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(loadGuideTables());
    }
    void TearDown() override {
        clearGuideTables();
        ScreenFixture::TearDown();
    }

    // The steps of a sequence that show an arrow.
    static std::vector<int> arrowSteps(int sequence) {
        std::vector<int> out;
        auto it = data_guideUIConfig.find(sequence);
        if (it == data_guideUIConfig.end()) return out;
        for (const auto& item : it->second.steps)
            if (item.gtype == "anim" && item.step <= it->second.totalSteps && !item.points.empty())
                out.push_back(item.step);
        return out;
    }

    // The tip of the arrow the guide screen shows at that step of the
    // sequence: the bottom middle of the art, which points down.
    static std::optional<eng::Vec2> shownTip(int sequence, int step) {
        auto* g = GameUIManager::find<DlgNewGuide>("guide");
        if (!g || !g->sequence() || g->sequence()->id != sequence) {
            GameUIManager::setshow_window("guide", ScreenData(sequence));
            g = GameUIManager::find<DlgNewGuide>("guide");
        }
        if (!g || !g->animation) return std::nullopt;
        g->gotoStep(step);
        // The step's own callback may hide the overlay (a screen shown);
        // the arrow stays where the step put it.
        if (!g->animation->isVisible() || !g->animation->getParent()) return std::nullopt;
        const eng::Rect box = vtest::canvasRect(*g->animation);
        return eng::Vec2{box.getMidX(), box.getMinY()};
    }
};

} // namespace

TEST_F(GuideArrowTargets, EveryArrowLandsOnWhatItsWordsName) {
    std::map<int, int> checked;
    for (const auto& c : kArrows) {
        auto root = eng::ui::LayoutReader::load(c.layout);
        ASSERT_NE(root, nullptr) << c.layout;
        const auto steps = arrowSteps(c.sequence);
        ASSERT_FALSE(steps.empty()) << "sequence " << c.sequence << " has no arrow";
        for (int s : steps) {
            ++checked[c.sequence];
            const auto shown = shownTip(c.sequence, s);
            ASSERT_TRUE(shown) << "sequence " << c.sequence << " shows no arrow at step " << s;
            const eng::Vec2 tip = *shown;
            SCOPED_TRACE("sequence " + std::to_string(c.sequence) + " (" + c.words + "), tip at (" +
                         std::to_string(tip.x) + ", " + std::to_string(tip.y) + ")");
            if (*c.target) {
                auto* target = eng::ui::LayoutReader::seekWidgetByName(root.get(), c.target);
                ASSERT_NE(target, nullptr) << c.target;
                const eng::Rect r = vtest::canvasRect(*target);
                EXPECT_TRUE(pointsAt(tip, r)) << "misses " << c.target;
                EXPECT_NEAR(tip.x, r.getMidX(), kOffMiddle) << "off the middle of " << c.target;
            }
            // Nothing else that takes a touch lies under the tip.
            for (const char* other : kHudControls) {
                if (*c.target && std::string(other) == c.target) continue;
                auto* w = eng::ui::LayoutReader::seekWidgetByName(root.get(), other);
                if (w) {
                    EXPECT_FALSE(pointsAt(tip, vtest::canvasRect(*w))) << "points at " << other;
                }
            }
        }
    }
    // Every arrow of the table is covered by a case above.
    for (const auto& [id, seq] : data_guideUIConfig) {
        int arrows = static_cast<int>(arrowSteps(id).size());
        EXPECT_EQ(checked[id], arrows) << "sequence " << id << "'s arrows have no target here";
    }
}

TEST_F(GuideArrowTargets, TheBigMoveButtonsAndTheirCountersStandApart) {
    auto root = eng::ui::LayoutReader::load("uix/fight_ui.json");
    ASSERT_NE(root, nullptr);
    auto rect = [&](const char* name) {
        auto* w = eng::ui::LayoutReader::seekWidgetByName(root.get(), name);
        EXPECT_NE(w, nullptr) << name;
        return w ? vtest::canvasRect(*w) : eng::Rect{};
    };
    const eng::Rect screen{0, 0, 640, 1136};
    const char* buttons[] = {"skill1", "skill2", "skill3", "skill4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(vtest::inside(rect(buttons[i]), screen, 0)) << buttons[i] << " leaves the screen";
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(vtest::overlaps(rect(buttons[i]), rect(buttons[j]), 0)) << buttons[i] << " and " << buttons[j];
    }
    // Each counter sits on its own button's corner and on no other button.
    const std::pair<const char*, const char*> counters[] = {{"hongjiang", "skill1"}, {"luolei", "skill2"}};
    for (const auto& [counter, own] : counters) {
        EXPECT_TRUE(vtest::overlaps(rect(counter), rect(own), 0)) << counter << " is off " << own;
        for (const char* b : buttons) {
            if (std::string(b) != own) {
                EXPECT_FALSE(vtest::overlaps(rect(counter), rect(b), 0)) << counter << " on " << b;
            }
        }
    }
    // The air raid stands at the lower left.
    const auto air = rect("skill1");
    EXPECT_LT(air.getMidX(), 320);
    EXPECT_LT(air.getMidY(), 568);
}
