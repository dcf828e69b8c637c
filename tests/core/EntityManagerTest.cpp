/*
 * Creates entities through GameWorld and checks the registry behind it: ids, properties, removal,
 * the player and the search for targets. The fixture registers a test class under the name
 * "Walker" and launches the game before each test, so that a model layer and the "zombie" model
 * are there to be used. Tests then create with make(), look the object up by id with walker(), and
 * read its counters to see which hooks ran. Some ids are compared as literal numbers, which works
 * only because the wipe around each test makes them start at 1 again.
 */
#include "core/EntityManager.h"

#include "core/GameWorld.h"
#include "core/LaunchFixture.h"
#include "core/Model.h"

#include <stdexcept>

namespace {

using vtest::LaunchFixture;

// A zombie-like entity: takes its model from the `model` property on entering
// the world, and counts its hooks.
class Walker : public Entity {
public:
    // The `model` property has to be filled in before this hook runs, since the name is read here
    // and not again later. An empty name skips set_model(), which is how the test without a model
    // gets an entity whose get_Model() is null.
    void on_enter_world() override {
        Entity::on_enter_world();
        ++enters;
        if (!model.empty()) set_model(GameWorld::getInstance().model(model));
    }
    void on_leave_world() override {
        Entity::on_leave_world();
        ++leaves;
    }
    int enters = 0;
    // Counts calls of the hook, not changes of state, so leaving twice in a row gives 2.
    int leaves = 0;
};

class EntityManagerTest : public LaunchFixture {
protected:
    // The base class wipes first; done after launch(), the wipe would tear down the layers and
    // states that the launch has just set up.
    void SetUp() override {
        LaunchFixture::SetUp();
        EntityManager::register_class("Walker", [] { return std::make_shared<Walker>(); });
        launch();
    }
    static GameWorld& world() { return GameWorld::getInstance(); }
    // The cast yields null for an entity of another class, so the tests dereference the result
    // only for ids that make() handed out.
    static std::shared_ptr<Walker> walker(int id) {
        return std::dynamic_pointer_cast<Walker>(EntityManager::getInstance().get_entity(id));
    }
    // A refused creation records a failure and yields 0 instead of reading an empty optional. The
    // default properties name a model, so a plain make() gives an entity with a sprite.
    static int make(const EntityProps& props = {{"model", std::string("zombie")}}) {
        auto id = world().create_entity("Walker", props);
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }
};

TEST_F(EntityManagerTest, IdsCountOnAcrossDestroyAll) {
    EXPECT_EQ(make(), 1);
    EXPECT_EQ(make(), 2);
    world().destroy_allentity();
    EXPECT_TRUE(world().entities().empty());
    // Emptying the world does not rewind the counter: after 1 and 2 the next id is 3, so an id
    // kept from before cannot come to mean a newer entity.
    EXPECT_EQ(make(), 3);
}

TEST_F(EntityManagerTest, DestroyOfUnknownIdDoesNothing) {
    int id = make();
    world().destroy_entity(99);
    world().destroy_entity(0);
    ASSERT_EQ(world().entities().size(), 1u);
    EXPECT_EQ(walker(id)->leaves, 0);
}

TEST_F(EntityManagerTest, EntityThatLeftByItselfIsDestroyedLaterWithoutFault) {
    int id = make();
    // This reference keeps the entity alive after the registry has dropped it, so that its
    // counters and model can still be read at the end.
    auto w = walker(id);
    auto model = LayerManager::getInstance().get_layer_model();
    auto sprite = w->get_real_sprite();
    ASSERT_EQ(sprite->getParent(), model.get());
    // Calls the hook directly, past the registry: the sprite loses its parent, but the id stays
    // registered. destroy_allentity() therefore runs the hook a second time, which is why `leaves`
    // ends at 2 and why the base hook has to bear being called twice.
    w->on_leave_world();
    EXPECT_FALSE(w->is_in_world());
    // The canvas keeps only what start-up put there (the 3D battle layer).
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(world().entities().count(id), 1u);
    world().destroy_allentity();
    EXPECT_EQ(w->leaves, 2);
    EXPECT_EQ(w->get_Model(), nullptr);
    EXPECT_TRUE(world().entities().empty());
}

TEST_F(EntityManagerTest, CreationSetsIdTypePropsAndEntersOnce) {
    auto holder = eng::Node::create();
    int id = make({{"model", std::string("zombie")}, {"hp", 5}, {"parent", holder}});
    auto w = walker(id);
    EXPECT_EQ(w->get_id(), id);
    EXPECT_EQ(w->get_entity_type(), "Walker");
    EXPECT_EQ(w->model, "zombie");
    // get_prop() hands back a pointer, so a missing property must stop the test before the next
    // line dereferences it. std::get<int> would throw if the value were held as another type.
    ASSERT_NE(w->get_prop("hp"), nullptr);
    EXPECT_EQ(std::get<int>(*w->get_prop("hp")), 5);
    EXPECT_EQ(w->enters, 1);
    EXPECT_TRUE(w->is_in_world());
    // The parent property sends the model's sprite there, not to the model layer.
    EXPECT_EQ(w->get_real_sprite()->getParent(), holder.get());
    EXPECT_EQ(w->get_Model()->getModelName(), "zombie");
}

TEST_F(EntityManagerTest, PositionRecordFollowsLaterMoves) {
    auto w = walker(make());
    // Held by reference across the move on purpose: the checks pass only if set_position() writes
    // into this same record. The one call has to reach the sprite as well.
    EntityPosition& p = w->get_position();
    w->set_position(120, 300);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 300);
    EXPECT_EQ(w->get_real_sprite()->getPosition(), eng::Vec2(120, 300));
}

TEST_F(EntityManagerTest, PlayerIsTheFirstEntityAndOutlivesItsDestruction) {
    int first = make();
    auto firstEntity = walker(first);
    make();
    EXPECT_EQ(world().player(), firstEntity);
    world().destroy_allentity();
    // From here on the test no longer keeps the entity alive, so a player that is still whole must
    // be owned elsewhere.
    firstEntity.reset();
    // Destroyed and unregistered, the player is still there and still whole.
    ASSERT_NE(world().player(), nullptr);
    EXPECT_EQ(world().player()->get_id(), first);
    EXPECT_FALSE(world().player()->is_in_world());
    // No later entity takes its place.
    make();
    EXPECT_EQ(world().player()->get_id(), first);
}

TEST_F(EntityManagerTest, PlayerTakesAnyEntityGivenRegisteredOrNot) {
    make();
    int second = make();
    EXPECT_EQ(world().player(walker(second)), walker(second));
    // Made directly and not through the registry, so it has never entered the world, yet it is
    // accepted as the player.
    auto stranger = std::make_shared<Walker>();
    EXPECT_EQ(world().player(stranger), stranger);
    EXPECT_EQ(world().player(), stranger);
    // The stranger is the player now, so the first entity counts as a target.
    EXPECT_EQ(EntityManager::getInstance().get_targetid_in_circle(0, 0, 1), (std::vector<int>{1, 2}));
}

TEST_F(EntityManagerTest, UnknownClassThrowsAndUsesUpItsId) {
    make();
    EXPECT_THROW(world().create_entity("Dragon", {}), std::runtime_error);
    EXPECT_EQ(world().entities().size(), 1u);
    // The failed creation used up id 2 although nothing was registered, so the ids in use are 1
    // and 3. Code must not count on ids without gaps.
    EXPECT_EQ(make(), 3);
}

TEST_F(EntityManagerTest, TakenIdCreatesNothing) {
    int id = make();
    auto before = walker(id);
    // A taken id is answered with an empty optional, unlike an unknown class, which throws.
    EXPECT_FALSE(EntityManager::getInstance().create_entity_by_id(id, "Walker", {}).has_value());
    EXPECT_EQ(walker(id), before);
}

TEST_F(EntityManagerTest, TargetsAreStrictlyInsideTheCircleAndNeverThePlayer) {
    struct Case {
        float x, y;
        bool inside;
    };
    // The circle has radius 10 round (100, 100). (110, 100) lies exactly 10 away and is out, while
    // 109.9 is in. The diagonal pair shows that the true distance counts: (107, 107) is about 9.90
    // away, (108, 108) about 11.31, though its offset is only 8 on each axis.
    const Case cases[] = {{100, 100, true}, {109.9f, 100, true}, {110, 100, false},
                          {100, 90, false},  {107, 107, true},   {108, 108, false}};
    // The player stands at the centre and is never a target.
    walker(make())->set_position(100, 100);
    std::vector<int> expected;
    for (const auto& c : cases) {
        int id = make();
        walker(id)->set_position(c.x, c.y);
        if (c.inside) expected.push_back(id);
    }
    // The player has id 1 and the cases get 2 to 7, so the expected list is 2, 3, 6, in that
    // order.
    EXPECT_EQ(EntityManager::getInstance().get_targetid_in_circle(100, 100, 10), expected);
}

TEST_F(EntityManagerTest, ModelOperationsWithoutModelDoNothing) {
    // Without properties Walker never calls set_model(). The animation call then has nothing to
    // act on, but speed and position belong to the entity itself and still read back as set.
    auto w = walker(make({}));
    EXPECT_EQ(w->get_Model(), nullptr);
    EXPECT_EQ(w->get_real_sprite(), nullptr);
    w->play_animation("zombie1_walk");
    w->setAnimationPlaySpeed(0.05f);
    EXPECT_FLOAT_EQ(w->getAnimationPlaySpeed(), 0.05f);
    w->set_position(1, 2);
    EXPECT_EQ(w->get_position().x, 1);
}

} // namespace
