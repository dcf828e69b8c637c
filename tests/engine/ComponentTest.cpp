// Components see their node's enter, exit and per-frame update, and only
// while they are on it.
#include "support/EngineFixture.h"

#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

namespace {

// Logs its lifecycle calls into a vector that several recorders can share, so their order across
// components compares as one list. Updates are only counted, which keeps per-frame entries out of
// the log.
class Recorder : public eng::Component {
public:
    explicit Recorder(std::string name, std::vector<std::string>& log) : Component(std::move(name)), log_(log) {}
    void onAdd() override { log_.push_back(getName() + " add"); }
    void onRemove() override { log_.push_back(getName() + " remove"); }
    void onEnter() override { log_.push_back(getName() + " enter"); }
    void onExit() override { log_.push_back(getName() + " exit"); }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;

private:
    // Held by reference, so the vector must outlive the callbacks; the tests declare it before the
    // node.
    std::vector<std::string>& log_;
};

class ComponentTest : public vtest::EngineFixture {};

} // namespace

TEST_F(ComponentTest, AComponentSeesItsNodesEnterUpdateAndExit) {
    std::vector<std::string> log;
    auto node = eng::Node::create();
    auto part = std::make_shared<Recorder>("mover", log);
    ASSERT_TRUE(node->addComponent(part));
    EXPECT_EQ(part->getOwner(), node.get());
    EXPECT_EQ(node->getComponent("mover"), part.get());
    // Off the scene: no update yet.
    step(2);
    EXPECT_EQ(part->updates, 0);

    scene().addChild(node);
    step(3);
    EXPECT_EQ(part->updates, 3);
    EXPECT_FLOAT_EQ(part->lastDt, 1.0f / 48);
    node->pause();
    step(2);
    EXPECT_EQ(part->updates, 3);
    node->resume();

    // Passing false takes the node off the scene but keeps its components, so the log ends with an
    // exit and has no remove.
    node->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(part->updates, 3) << "off the scene: no more updates";
    EXPECT_EQ(log, (std::vector<std::string>{"mover add", "mover enter", "mover exit"}));
}

TEST_F(ComponentTest, NamesAreUniqueAndRemovalEndsTheUpdates) {
    std::vector<std::string> log;
    auto node = eng::Node::create();
    scene().addChild(node);
    auto a = std::make_shared<Recorder>("a", log);
    auto b = std::make_shared<Recorder>("b", log);
    ASSERT_TRUE(node->addComponent(a));
    ASSERT_TRUE(node->addComponent(b));
    eng::ConsoleCapture console;
    // The refused component must get no onAdd either: the final log holds a single "a add".
    EXPECT_FALSE(node->addComponent(std::make_shared<Recorder>("a", log)));
    EXPECT_TRUE(console.contains("already has a component named a"));

    step(1);
    EXPECT_TRUE(node->removeComponent("a"));
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent("a"), nullptr);
    step(1);
    // a was on the node for the first step only, b for both.
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 2);

    node->removeAllComponents();
    step(1);
    EXPECT_EQ(b->updates, 2);
    // Once the last component is gone, nothing may stay scheduled under this key.
    EXPECT_FALSE(node->isScheduled("__components"));
    // The node was already on the scene, so each add is followed at once by its enter; removal
    // gives exit before remove.
    EXPECT_EQ(log, (std::vector<std::string>{"a add", "a enter", "b add", "b enter", "a exit", "a remove",
                                             "b exit", "b remove"}));
}
