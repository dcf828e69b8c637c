// The big-move buttons and their moves on a real battle: cool-down and the
// touches it refuses, charges, the thunder strike's three strikes at the
// lightning's "t1", the air raid's single pass, and moves that overlap.
#include "entity/Skill.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/BattleFixture.h"
#include "entity/DlgSkills.h"

namespace {

constexpr int kFps = 48;

class SkillTest : public vtest::BattleFixture {
protected:
    void release(const std::string& button) {
        auto* w = fight()->widget(button);
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }

    Skill& button(int index) { return *fight()->skills[static_cast<size_t>(index - 1)]; }

    // A battle with a few zombies standing still and hard to kill: the tick
    // is held, the battle layer (where the moves run) is not.
    void standingZombies() {
        startBattle(3);
        int frames = 0;
        while (fight()->zombies.size() < 3 && frames < 20 * kFps) {
            step();
            ++frames;
        }
        ASSERT_GE(fight()->zombies.size(), 3u);
        fight()->game_pause = true;
        for (auto& [id, z] : fight()->zombies) z->_blood = 1e6;
    }

    std::map<int, double> blood() const {
        std::map<int, double> out;
        for (auto& [id, z] : fight()->zombies) out[id] = z->_blood;
        return out;
    }

    int passes() const {
        int n = 0;
        for (const auto& l : *lines_) n += l == "计算伤害";
        return n;
    }

    // The damage every zombie took in one frame (one value when all took the
    // same), frame by frame while the moves run.
    struct Hit {
        int frame;
        double damage;
    };
    std::vector<Hit> stepRecordingHits(int frames, std::vector<int>* strikeFrames = nullptr) {
        std::vector<Hit> hits;
        auto* lightning = DlgSkills::getInstance().getLightning().get();
        bool wasPaused = lightning->getAnimation()->isPaused();
        for (int f = 1; f <= frames; ++f) {
            const auto before = blood();
            step();
            const auto after = blood();
            std::vector<double> taken;
            for (auto& [id, b] : before) taken.push_back(b - after.at(id));
            if (taken.front() != 0) {
                for (double t : taken) EXPECT_DOUBLE_EQ(t, taken.front()) << "every zombie takes the pass";
                hits.push_back({f, taken.front()});
            }
            const bool paused = lightning->getAnimation()->isPaused();
            // The strike stops the lightning at its frame 0 on "t1".
            if (strikeFrames && paused && !wasPaused) strikeFrames->push_back(f);
            wasPaused = paused;
        }
        return hits;
    }
};

TEST_F(SkillTest, ButtonsAreBoundToTheirMovesAtEveryBattle) {
    startBattle(3);
    struct Case {
        int index, id;
        bool bigMove;
    };
    const Case cases[] = {{1, 2, true}, {2, 1, true}, {3, 3, true}, {4, 4, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(button(c.index).getSkillID(), c.id) << c.index;
        EXPECT_EQ(Skill::hasBigMove(c.id), c.bigMove) << c.index;
        EXPECT_EQ(button(c.index).getState(), skill_state::ready) << c.index;
        EXPECT_FLOAT_EQ(button(c.index).getCoolingTime(), 6) << c.index;
        EXPECT_TRUE(button(c.index).getView()->isVisible()) << c.index;
    }
    // A button still cooling when the next battle starts starts it ready.
    button(3).show();
    ASSERT_EQ(button(3).getState(), skill_state::cooling);
    driver().exit_scene();
    startBattle(3);
    EXPECT_EQ(button(3).getState(), skill_state::ready);
    EXPECT_TRUE(button(3).getView()->isTouchEnabled());
}

TEST_F(SkillTest, LightningShowsNothingBeforeItsFirstStrike) {
    startBattle(3);
    step();
    auto lightning = DlgSkills::getInstance().getLightning();
    ASSERT_TRUE(lightning);
    // It rests at the strike clip's empty first frame, as after a strike.
    EXPECT_EQ(lightning->getAnimation()->getCurrentMovementID(), "dg_5");
    EXPECT_TRUE(lightning->getAnimation()->isPaused());
    EXPECT_FLOAT_EQ(lightning->getAnimation()->getCurrentFrame(), 0);
    for (const auto& bone : lightning->getBones()) {
        const eng::Sprite* image = bone->getDisplayRenderNode();
        EXPECT_TRUE(!image->isVisible() || image->getOpacity() == 0) << bone->getName();
    }
}

// Six seconds of cool-down in frames; no touch gets through meanwhile.
TEST_F(SkillTest, CoolDownLastsSixSecondsAndRefusesTouches) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"skill1", 1}, {"skill2", 2}, {"skill3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user().setHZCount(5);
        user().setLLCount(5);
        startBattle(3);
        auto& b = button(c.index);
        release(c.name);
        ASSERT_EQ(b.getState(), skill_state::cooling);
        EXPECT_FALSE(b.getView()->isTouchEnabled());
        EXPECT_FALSE(b.getReadyMarker()->isVisible());
        const int hz = user().getHZCount(), ll = user().getLLCount();
        step(3 * kFps);
        EXPECT_NEAR(b.getCoolingView()->getPercentage(), 50, 1) << "the sweep runs from 100 % down";
        step(3 * kFps - 2);
        release(c.name);
        EXPECT_EQ(b.getState(), skill_state::cooling);
        EXPECT_EQ(user().getHZCount(), hz);
        EXPECT_EQ(user().getLLCount(), ll);
        step(4);
        EXPECT_EQ(b.getState(), skill_state::ready);
        EXPECT_TRUE(b.getView()->isTouchEnabled());
        EXPECT_TRUE(b.getReadyMarker()->isVisible());
        EXPECT_FLOAT_EQ(b.getCoolingView()->getPercentage(), 0);
        release(c.name);
        EXPECT_EQ(b.getState(), skill_state::cooling) << "ready again, it plays again";
        driver().exit_scene();
    }
}

TEST_F(SkillTest, ButtonFourPlaysNothingButRaisesTheGuideEvent) {
    startBattle(3);
    guide_->events.clear();
    const int before = passes();
    release("skill4");
    EXPECT_EQ(button(4).getState(), skill_state::ready) << "nothing played, no cool-down";
    step(3 * kFps);
    EXPECT_EQ(passes(), before);
    ASSERT_EQ(guide_->events.size(), 1u);
    EXPECT_EQ(guide_->events[0], "womangod");
}

TEST_F(SkillTest, ChargesAreSpentOnceAndTheEmptyStockOffersThePack) {
    struct Case {
        const char* name;
        int index;
        bool airRaid;
    };
    const Case cases[] = {{"skill1", 1, true}, {"skill2", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user().setHZCount(1);
        user().setLLCount(1);
        giftShows = 0;
        startBattle(3);
        release(c.name);
        EXPECT_EQ(user().getHZCount(), c.airRaid ? 0 : 1);
        EXPECT_EQ(user().getLLCount(), c.airRaid ? 1 : 0);
        EXPECT_EQ(button(c.index).getState(), skill_state::cooling);

        // Ready again with none left: the pack {9, 1}, nothing spent, nothing played.
        button(c.index).reset();
        release(c.name);
        EXPECT_EQ(user().getHZCount(), c.airRaid ? 0 : 1);
        EXPECT_EQ(user().getLLCount(), c.airRaid ? 1 : 0);
        EXPECT_EQ(button(c.index).getState(), skill_state::ready);
        ASSERT_EQ(giftShows, 1);
        EXPECT_EQ(giftData.intAt(1), 9);
        EXPECT_EQ(giftData.intAt(2), 1);
        driver().exit_scene();
    }
}

TEST_F(SkillTest, ReducedCoolDownShortensOrEndsIt) {
    startBattle(3);
    auto& b = button(3);
    b.reducedCoolDown(9999);
    EXPECT_EQ(b.getState(), skill_state::ready) << "nothing on a ready button";
    b.show();
    step(kFps);
    // 5 s left, 3 taken off: ready after 2 more seconds.
    b.reducedCoolDown(3);
    EXPECT_NEAR(b.getCoolingView()->getPercentage(), 100.0 * 2 / 6, 1);
    step(2 * kFps - 2);
    EXPECT_EQ(b.getState(), skill_state::cooling);
    step(4);
    EXPECT_EQ(b.getState(), skill_state::ready);
    b.show();
    b.reducedCoolDown(9999);
    EXPECT_EQ(b.getState(), skill_state::ready);
    EXPECT_FLOAT_EQ(b.getCoolingView()->getPercentage(), 0);
}

// Three strikes; each pass comes after its strike's "t1" and before the next.
TEST_F(SkillTest, ThunderStrikeDealsThreePassesOfThreeHundredAtItsStrikes) {
    standingZombies();
    user().setLLCount(1);
    release("skill2");
    std::vector<int> strikes;
    const auto hits = stepRecordingHits(5 * kFps, &strikes);
    ASSERT_EQ(strikes.size(), 3u);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_DOUBLE_EQ(hits[i].damage, 300) << i;
        EXPECT_GT(hits[i].frame, strikes[i]) << i;
        if (i + 1 < strikes.size()) {
            EXPECT_LT(hits[i].frame, strikes[i + 1]) << i;
        }
    }
    EXPECT_EQ(DlgSkills::getInstance().SDNum, 4);
    EXPECT_EQ(count("sounds/thunder.mp3"), 3);
}

// One pass of 600 when the bomber's 2 s crossing ends; 15 bombs do no damage.
TEST_F(SkillTest, AirRaidDealsOnePassOfSixHundredAfterTheCrossing) {
    standingZombies();
    const auto& bomber = DlgSkills::getInstance().getBomber();
    const int booms = count("sounds/expro1.wav");
    button(3).show();
    EXPECT_EQ(count("sounds/airraid.mp3"), 1);
    EXPECT_GT(bomber->getPositionX(), 640);
    const auto hits = stepRecordingHits(4 * kFps);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].damage, 600);
    EXPECT_NEAR(hits[0].frame, 2 * kFps, 2);
    EXPECT_FLOAT_EQ(bomber->getPositionX(), -300);
    EXPECT_EQ(count("sounds/expro1.wav") - booms, 15);
}

// Each move keeps the damage it started with: an air raid started between
// the thunder's strikes leaves their 300 as it was.
TEST_F(SkillTest, OverlappingMovesKeepTheirOwnDamage) {
    standingZombies();
    button(2).show();
    auto first = stepRecordingHits(kFps);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_DOUBLE_EQ(first[0].damage, 300);
    button(3).show();
    EXPECT_DOUBLE_EQ(DlgSkills::getInstance().skillHert, 600);
    const auto rest = stepRecordingHits(5 * kFps);
    std::vector<double> damages;
    for (const auto& h : rest) damages.push_back(h.damage);
    // The raid lands 2 s after its start, after both remaining strikes.
    EXPECT_EQ(damages, (std::vector<double>{300, 300, 600}));

    // And the reverse: a thunder started during a raid leaves the raid's 600.
    button(3).reset();
    button(2).reset();
    button(3).show();
    step(kFps / 2);
    button(2).show();
    const auto again = stepRecordingHits(5 * kFps);
    double raid = 0, thunder = 0;
    for (const auto& h : again) (h.damage == 600 ? raid : thunder) += h.damage;
    EXPECT_DOUBLE_EQ(raid, 600);
    EXPECT_DOUBLE_EQ(thunder, 900);
}

// A move under way when the battle is left ends with it: nothing of it
// strikes, lands or sounds in the next battle, whose own moves play in full.
TEST_F(SkillTest, LeavingTheBattleEndsTheMovesUnderWay) {
    struct Case {
        const char* what;
        int index;
        int passes;
    };
    const Case cases[] = {{"thunder strike", 2, 3}, {"air raid", 3, 1}};
    const auto& skills = DlgSkills::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startBattle(3);
        button(c.index).show();
        step(10);
        driver().switchUI("Fight", "tip");
        const int before = passes();
        const int booms = count("sounds/expro1.wav"), strikes = count("sounds/thunder.mp3");

        standingZombies();
        const auto standing = blood();
        step(4 * kFps);
        EXPECT_EQ(passes(), before);
        EXPECT_EQ(blood(), standing);
        EXPECT_EQ(count("sounds/expro1.wav"), booms);
        EXPECT_EQ(count("sounds/thunder.mp3"), strikes);
        EXPECT_GT(skills.getBomber()->getPositionX(), 640) << "the bomber waits off screen";
        EXPECT_EQ(skills.getFlash()->getOpacity(), 0);

        button(c.index).show();
        step(5 * kFps);
        EXPECT_EQ(passes(), before + c.passes);
        driver().exit_scene();
    }
}

}  // namespace
