/*
 * Turns pairs of touches into a line and a hit report. build() puts a layer with a touch listener
 * on the root, and the listener passes each touch's location through the static functions to the
 * shared instance. In began(), flag tells which half of a pair comes next: true waits for a first
 * point, false for the second. touchx and touchy carry the first point between the two calls.
 */
#include "app/test.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "utils/MathUtils.h"

test& test::getInstance() {
    static test instance;
    return instance;
}

const std::vector<eng::Vec2>& test::square() {
    static const std::vector<eng::Vec2> corners{{270, 518}, {370, 518}, {370, 618}, {270, 618}};
    return corners;
}

void test::init(eng::Node* root) { getInstance().build(root); }

void test::build(eng::Node* root) {
    if (!root) {
        eng::Console::print("test: no root to build on");
        return;
    }
    layer = eng::Layer::create();
    root->addChild(layer, 1000);
    connector = Connector::create("uix/connector.png");
    connector->addTo(layer, 10);

    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch* t, eng::Event*) {
        const eng::Vec2 p = t->getLocation();
        return test::onTouchBegan(p.x, p.y);
    };
    listener->onTouchMoved = [](eng::Touch* t, eng::Event*) {
        const eng::Vec2 p = t->getLocation();
        test::onTouchMoved(p.x, p.y);
    };
    listener->onTouchEnded = [](eng::Touch* t, eng::Event*) {
        const eng::Vec2 p = t->getLocation();
        test::onTouchEnded(p.x, p.y);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          layer.get());

    auto badge = eng::Sprite::create("uix/emailNUM.png");
    badge->setPosition(0, 0);
    layer->addChild(badge);
    auto outline = eng::DrawNode::create();
    outline->drawRect({270, 518}, {370, 618}, {1, 1, 0, 1});
    layer->addChild(outline);
    // A build made between two taps starts a new pair, as if no first point were stored.
    flag = true;
}

bool test::onTouchBegan(float x, float y) { return getInstance().began(x, y); }

bool test::began(float x, float y) {
    eng::Console::printf("test touch at %g, %g", double(x), double(y));
    if (flag) {
        flag = false;
        // The connector is empty until build() runs; points are still taken and reported without
        // it.
        if (connector) connector->hide();
        touchx = x;
        touchy = y;
        return true;
    }
    flag = true;
    if (connector) connector->show(touchx, touchy, x, y);
    // Taps at (200, 568) and (400, 568) give a segment that crosses the square between x 270 and
    // 370.
    const bool meets = MathUtils::isLineInRect({{touchx, touchy}, {x, y}}, square());
    eng::Console::print(meets ? ">>>>>>>>>>true" : ">>>>>>>>>>false");
    return true;
}

// Both points are taken on touch down, so dragging has no effect.
void test::onTouchMoved(float, float) {}

void test::onTouchEnded(float, float) {}

void test::reset() {
    if (layer) layer->removeFromParent();
    layer.reset();
    connector.reset();
    flag = true;
    touchx = touchy = 0;
}
