#include "core/ArmatureManager.h"

#include "core/GameWorld.h"
#include "core/LaunchFixture.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Console.h"

namespace {

// A class of the kind the registry is for.
class Glow : public Armature {
public:
    void on_enter_world() override {
        Armature::on_enter_world();
        create("NewAnimation");
    }
};

class ArmatureManagerTest : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        root_ = eng::Scene::create();
        director().runWithScene(root_);
        LayerManager::getInstance().init(root_);
        reg().init();
        ArmatureManager::register_class("Glow", [] { return std::make_shared<Glow>(); });
        ArmatureManager::register_class("Plain", [] { return std::make_shared<Armature>(); });
    }
    void TearDown() override {
        reg().init();
        LaunchFixture::TearDown();
    }
    static ArmatureManager& reg() { return ArmatureManager::getInstance(); }
    static const eng::LayerPtr& canvas() { return LayerManager::getInstance().get_layer_model(); }
    eng::ScenePtr root_;
};

TEST_F(ArmatureManagerTest, IdsCountFromOneAndStartAgainAfterDestroyingAll) {
    EXPECT_EQ(reg().create_armature("Plain"), 1);
    EXPECT_EQ(reg().create_armature("Plain"), 2);
    reg().destroy_allarmature();
    EXPECT_TRUE(reg().armatures().empty());
    EXPECT_EQ(reg().create_armature("Plain"), 1);
}

TEST_F(ArmatureManagerTest, TheFirstArmatureStaysThePlayerAfterItIsDestroyed) {
    auto first = reg().create_armature("Plain");
    auto firstObject = reg().get_armature(*first);
    reg().create_armature("Plain");
    reg().destroy_allarmature();
    reg().create_armature("Plain");
    EXPECT_EQ(reg().get_player(), firstObject);
    EXPECT_FALSE(firstObject->is_in_world());
}

TEST_F(ArmatureManagerTest, ATakenIdMakesNothingAndAnUnknownIdChangesNothing) {
    int made = 0;
    ArmatureManager::register_class("Counted", [&] {
        ++made;
        return std::make_shared<Armature>();
    });
    ASSERT_EQ(reg().create_armature_by_id(5, "Counted"), 5);
    EXPECT_EQ(reg().create_armature_by_id(5, "Counted"), std::nullopt);
    EXPECT_EQ(made, 1);
    eng::ConsoleCapture console;
    reg().destroy_armature(9);
    EXPECT_EQ(reg().armatures().size(), 1u);
    EXPECT_TRUE(console.contains("1:"));
    EXPECT_FALSE(console.contains("2:"));
}

TEST_F(ArmatureManagerTest, AnUnknownClassIsAConsoleLineAndUsesItsId) {
    eng::ConsoleCapture console;
    EXPECT_EQ(reg().create_armature("NoSuchClass"), std::nullopt);
    EXPECT_TRUE(console.contains("NoSuchClass"));
    EXPECT_EQ(reg().create_armature("Plain"), 2);
}

TEST_F(ArmatureManagerTest, PropertiesAreCopiedAndAParentIsTakenForTheAnimation) {
    auto other = eng::Layer::create();
    root_->addChild(other);
    auto id = reg().create_armature("Glow", {{"parent", eng::NodePtr(other)}, {"hp", 3}});
    ASSERT_TRUE(id);
    auto a = reg().get_armature(*id);
    EXPECT_EQ(a->get_armature_type(), "Glow");
    EXPECT_EQ(a->get_id(), *id);
    EXPECT_EQ(std::get<int>(a->get_props().at("hp")), 3);
    ASSERT_TRUE(a->get_real_armature());
    EXPECT_EQ(a->get_real_armature()->getParent(), other.get());
}

TEST_F(ArmatureManagerTest, TheAnimationStandsOnTheCanvasUntilTheArmatureLeaves) {
    auto id = reg().create_armature("Glow");
    auto a = reg().get_armature(*id);
    EXPECT_TRUE(a->is_in_world());
    auto node = a->get_real_armature();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getParent(), canvas().get());
    EXPECT_EQ(node->getLocalZOrder(), 10);
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    a->set_position(100, 200);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(&a->get_position(), &a->get_position());

    reg().destroy_armature(*id);
    EXPECT_FALSE(a->is_in_world());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(a->get_real_armature(), nullptr);
    EXPECT_TRUE(reg().armatures().empty());
    // Without a node the node operations do nothing.
    a->set_position(1, 2);
    a->play_animation("anything");
}

TEST_F(ArmatureManagerTest, AMissingAnimationFileGivesNoNode) {
    eng::ConsoleCapture console;
    Armature a;
    a.create("NoSuchAnimation");
    EXPECT_EQ(a.get_real_armature(), nullptr);
    EXPECT_TRUE(console.contains("NoSuchAnimation"));
}

TEST_F(ArmatureManagerTest, TheFacadeForwardsToTheRegistry) {
    auto& world = GameWorld::getInstance();
    auto id = world.create_armature("Plain");
    EXPECT_EQ(world.armatures().count(*id), 1u);
    world.destroy_armature(*id);
    EXPECT_TRUE(world.armatures().empty());
    world.create_armature("Plain");
    world.destroy_allarmature();
    EXPECT_EQ(world.create_armature("Plain"), 1);
}

} // namespace
