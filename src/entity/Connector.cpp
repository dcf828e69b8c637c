/*
 * Keeps one node at the start of the aiming line, turned towards its end, and fills it with
 * looping segment images. show places and turns the node, then compares the wanted segment count
 * with imgs; on a difference it calls hide and then build. Segments sit along the node's own x
 * axis, so turning the node carries the whole row with it.
 */
#include "entity/Connector.h"

#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "utils/MathUtils.h"

#include <cmath>

std::shared_ptr<Connector> Connector::create(const std::string& imgPath) {
    std::shared_ptr<Connector> c(new Connector());
    c->img_path = imgPath;
    c->node = eng::Node::create();
    return c;
}

Connector::~Connector() {
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void Connector::addTo(const eng::NodePtr& parent, int z) {
    if (!parent) {
        eng::Console::print("Connector addTo: no parent to put the aiming line on");
        return;
    }
    parent->addChild(node, z);
}

int Connector::segmentCount(double length) {
    // nearbyint rounds halves to even, as printf does with 0 digits.
    return static_cast<int>(std::nearbyint(length / 60));
}

void Connector::show(float x0, float y0, float x1, float y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    node->setPosition(x0, y0);
    // Clockwise rotation: -angle turns the node's x axis towards the end.
    node->setRotation(static_cast<float>(-MathUtils::ccl_angle(dx, dy)));
    const int n = segmentCount(std::sqrt(dx * dx + dy * dy));
    // Leaving the images alone lets their march run on; a rebuild would restart it from the home
    // positions.
    if (n == static_cast<int>(imgs.size())) {
        return;
    }
    // build only appends, so the old segments have to go first.
    hide();
    build(n);
}

void Connector::hide() {
    for (const auto& img : imgs) {
        img->removeFromParentAndCleanup(true);
    }
    imgs.clear();
}

void Connector::build(int n) {
    for (int i = 1; i <= n; ++i) {
        const eng::Vec2 home((i - 1) * delta, 0);
        eng::NodePtr img;
        eng::FiniteActionPtr fill;
        if (i == 1 || i == n) {
            // The first grows out of the start, revealed from its right edge;
            // the last (unless it is also the first) shrinks into the end.
            const bool first = i == 1;
            auto bar = eng::ProgressTimer::create(eng::Sprite::create(img_path));
            bar->setType(eng::ProgressTimer::Type::BAR);
            bar->setBarChangeRate({1, 0});
            bar->setMidpoint(first ? eng::Vec2(1, 0.5f) : eng::Vec2(0, 0.5f));
            bar->setPercentage(first ? 0 : 100);
            fill = first ? eng::ProgressFromTo::create(duration, 0, 100) : eng::ProgressFromTo::create(duration, 100, 0);
            img = bar;
        } else {
            img = eng::Sprite::create(img_path);
        }
        img->setPosition(home);
        node->addChild(img);
        // Each segment slides 60 points in 0.2 s, to where the next one began, then snaps home;
        // repeated, the row seems to move without end.
        eng::FiniteActionPtr march = eng::Sequence::create(eng::MoveBy::create(duration, {delta, 0}), eng::Place::create(home));
        img->runAction(eng::RepeatForever::create(fill ? eng::FiniteActionPtr(eng::Spawn::create(march, fill)) : march));
        imgs.push_back(img);
    }
}
