#pragma once
// Item icons that pop up around a point one by one and jump to a target.
//
// - setActions(mode, begin, end, callFuncs, TotalFrame, callBacks) sets a run
//   up; startActions() sends one icon every 0.2 s onto `view` until
//   TotalFrame - 1 have gone; callBacks runs when the last one is sent,
//   callFuncs when the last one lands. Both are ignored while a run goes on.
// - An icon is the item's image of the item table under
//   "uix/game/ImageView/Stop/"; a missing image gives an empty icon that still
//   flies, so the run always ends.
// - stopAction(callNow) ends a run early: the sending stops, every icon in
//   flight leaves `view`, and callFuncs runs when callNow is true.
// - Destroying the object ends its run (without callFuncs).
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <memory>

class jumpAcrio {
public:
    using Fn = std::function<void()>;

    explicit jumpAcrio(eng::NodePtr view);
    ~jumpAcrio();
    jumpAcrio(const jumpAcrio&) = delete;
    jumpAcrio& operator=(const jumpAcrio&) = delete;

    void setActions(int mode, eng::Vec2 beginPoint, eng::Vec2 endPoint, Fn callFuncs, int TotalFrame, Fn callBacks);
    void startActions();
    void runActions();
    void stopAction(bool callNow);

    struct Flight {
        float height = 0;      // of the jump to the turning point
        eng::Vec2 turn;        // the turning point
    };
    Flight getHeight() const;

    bool isRunning() const { return ifRun; }
    int sent() const { return runMout; }
    int landed() const { return callControll; }
    size_t flying() const { return _node.size(); }

private:
    void land(int id);
    void finish();

    eng::NodePtr view;
    bool ifRun = false;
    int mode = 0;
    eng::Vec2 beginPoint, endPoint;
    Fn callFuncs;
    int TotalFrame = 0;
    Fn callBacks;
    int runMout = 0;
    int callControll = 0;
    std::map<int, eng::SpritePtr> _node;
    eng::NodePtr _layer;
};
