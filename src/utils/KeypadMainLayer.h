#pragma once
// One invisible layer that hears the back (6) and menu (15) key releases and
// calls the handlers of whoever attached it last. Keys reach it only while
// the layer is on the running scene, so the node it is attached to decides
// when they act (the main menu attaches it to its own view).
//
// - init(): makes the layer and its key listener; the handlers print
//   "BACK clicked!" / "MENU clicked!". Calling it again starts over with a
//   fresh layer (after the director dropped every listener, in tests).
// - addKeypadMainLayer(parent, back, menu): moves the layer under parent at
//   z 0; an absent handler prints "BACK clicked!+" / "MENU clicked!+".
// - The listener belongs to the layer, not to its parent: removing the parent
//   or the layer with cleanup does not silence it once it is back on a scene.
#include "engine/Layer.h"

#include <functional>
#include <memory>

class KeypadMainLayer {
public:
    using Handler = std::function<void()>;

    static KeypadMainLayer& getInstance();

    void init();
    void addKeypadMainLayer(const eng::NodePtr& parent, Handler backFn = {}, Handler menuFn = {});

    const eng::LayerPtr& getKeypadLayer() const { return KeypadLayer; }
    // The node the layer was last attached to, or null.
    eng::NodePtr getParents() const { return Parents.lock(); }

    // An empty handler installs the "+" default.
    void setBackClickFun(Handler fn);
    void setMenuClickFun(Handler fn);
    void BackClickFun();
    void MenuClickFun();

private:
    KeypadMainLayer() = default;
    void onKeyReleased(int keyCode);

    eng::LayerPtr KeypadLayer;
    std::weak_ptr<eng::Node> Parents;
    Handler backClickFun;
    Handler menuClickFun;
};
