/*
 * Throws a run of TotalFrame - 1 item icons from a begin point to an end point. setActions stores
 * the run and clears its counters, startActions hangs a timer layer on the view, and each tick of
 * runActions before the last launches one icon whose action sequence ends in land. Landings are
 * counted in callControll, and the one that makes it TotalFrame - 1 calls finish. The callbacks
 * hold a plain pointer to this object, so its destructor has to end the run.
 */
#include "actions/jumpAcrio.h"

#include "config/ItemConfig.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/JumpTo.h"
#include "utils/Random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kIconDir = "uix/game/ImageView/Stop/";
constexpr const char* kSendKey = "jumpAcrio.send";

// A whole number between a and b, both included, whichever is larger.
int wholeBetween(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    return int(Random::shared().range(int64_t(std::ceil(lo)), int64_t(std::floor(hi))));
}

} // namespace

jumpAcrio::jumpAcrio(eng::NodePtr v) : view(std::move(v)) {}

jumpAcrio::~jumpAcrio() { stopAction(false); }

void jumpAcrio::setActions(int m, eng::Vec2 b, eng::Vec2 e, Fn funcs, int total, Fn backs) {
    if (ifRun) return;
    mode = m;
    beginPoint = b;
    endPoint = e;
    callFuncs = std::move(funcs);
    TotalFrame = total;
    callBacks = std::move(backs);
    runMout = 0;
    callControll = 0;
    _node.clear();
}

void jumpAcrio::startActions() {
    if (ifRun || !view) return;
    _layer = eng::Layer::create();
    view->addChild(_layer);
    _layer->schedule([this](float) { runActions(); }, 0.2f, kSendKey);
    ifRun = true;
}

jumpAcrio::Flight jumpAcrio::getHeight() const {
    Flight f;
    f.turn = {endPoint.x * 1.1f, endPoint.y};
    // The height is drawn between 20 and 40 percent of the climb: from y 100 to y 600, full is 200
    // and the height 100 to 200. A target lower than the start gives negative bounds, which
    // wholeBetween puts in order.
    const double full = (double(endPoint.y) - double(beginPoint.y)) / 2 * 0.8;
    f.height = float(wholeBetween(full / 2, full));
    return f;
}

void jumpAcrio::runActions() {
    std::string png;
    if (const ItemConfig* item = data_itemConfigs.find(mode)) {
        png = item->png;
    } else {
        eng::Console::print("jumpAcrio: no item " + std::to_string(mode));
    }
    auto icon = eng::Sprite::create(kIconDir + png);

    ++runMout;
    // With TotalFrame 5, ticks 1 to 4 launch an icon each; tick 5 launches none, takes the timer
    // away and calls callBacks.
    if (runMout >= TotalFrame) {
        if (_layer) {
            _layer->unschedule(kSendKey);
            _layer->removeFromParent();
            _layer.reset();
        }
        if (callBacks) {
            auto backs = callBacks;
            backs();
        }
        // With no icon to fly (TotalFrame 1 or less) nothing will land to end the run.
        if (ifRun && _node.empty() && callControll >= TotalFrame - 1) finish();
        return;
    }

    const int id = runMout;
    _node[id] = icon;
    view->addChild(icon);
    icon->setPosition(float(Random::shared().range(int64_t(beginPoint.x) - 50, int64_t(beginPoint.x) + 50)),
                      float(Random::shared().range(int64_t(beginPoint.y) - 50, int64_t(beginPoint.y) + 50)));
    icon->setScale(0.01f);
    icon->setOpacity(0);

    // The two later scalings share 0.65 s: with s at 0.30 the icon grows for 0.30 s and afterwards
    // shrinks for 0.35 s.
    const float s = float(Random::shared().range(28, 35)) / 100.0f;
    const Flight flight = getHeight();
    icon->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.0f), eng::FadeIn::create(0.2f)),
        eng::DelayTime::create(0.6f),
        eng::Spawn::create(eng::ScaleTo::create(s, 1.5f),
                           eng::EaseOut(eng::JumpTo::create(1.5f, flight.turn, flight.height, 1), 0.3f)),
        eng::Spawn::create(eng::ScaleTo::create(0.65f - s, 0.4f),
                           eng::EaseIn(eng::JumpTo::create(0.1f, endPoint, 0, 1), 0.1f)),
        eng::CallFunc::create([this, id] { land(id); })));
}

void jumpAcrio::land(int id) {
    auto it = _node.find(id);
    if (it == _node.end()) return;
    // This local pointer keeps the icon alive after its entry is erased.
    auto icon = it->second;
    _node.erase(it);
    icon->removeFromParent();
    ++callControll;
    if (callControll == TotalFrame - 1) finish();
}

void jumpAcrio::finish() {
    // Cleared before the callback, so that the callback can set up and start the next run, which
    // setActions and startActions refuse while ifRun is set.
    ifRun = false;
    if (callFuncs) {
        auto funcs = callFuncs;
        funcs();
    }
}

void jumpAcrio::stopAction(bool callNow) {
    if (!ifRun) return;
    if (_layer) {
        _layer->removeFromParent();
        _layer.reset();
    }
    ifRun = false;
    for (auto& [id, icon] : _node) icon->removeFromParent();
    _node.clear();
    if (callNow && callFuncs) {
        auto funcs = callFuncs;
        funcs();
    }
}
