#pragma once
// The base of every screen ("window"). A screen is created once by the
// registry, attached to the UI layer by show and detached by onhide; its view,
// layout and data are kept for the whole run.
//
// - show: attach the view at z 50 at the window centre unless it already
//   hangs there, then replay the show effect of every member wrapper (those
//   the screen registered with member()), whether or not it attached.
// - onhide: detach the view (which ends every timed action and per-node
//   update below it; they do not come back) and keep it; data stays.
// - distroy: detach and clear data.
// - Without a view, show/onhide/distroy change nothing (show still replays).
// - updateUI is optional: callers ask hasUpdateUI() first.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "ui/ScreenData.h"

class GUIbutton;

class Dlgbase {
public:
    Dlgbase();
    virtual ~Dlgbase();
    Dlgbase(const Dlgbase&) = delete;
    Dlgbase& operator=(const Dlgbase&) = delete;

    // A bare screen without a view.
    static std::unique_ptr<Dlgbase> create();

    virtual void show();
    // Stores data, then shows (the override).
    void setshow(const ScreenData& value);
    virtual void onhide(const ScreenData& arg = {});
    void distroy();
    bool isBeShowing() const { return isShowing; }

    // Refresh from the player profile, for the screens that have it.
    virtual bool hasUpdateUI() const { return false; }
    virtual void updateUI() {}

    // Calls nothing in the game makes; each does nothing without a view.
    void setPosition(float x, float y);
    eng::Vec2 getPosition() const;
    void setAnchorPoint(eng::Vec2 anchor);
    void onshow(const eng::NodePtr& parent);
    // A one-touch layer as wide as the window and half as high at
    // (0, window height), feeding the three handlers; kept by the screen.
    using TouchHandler = std::function<bool(eng::Vec2)>;
    eng::LayerPtr Mouse(TouchHandler began, TouchHandler moved, TouchHandler ended);

    eng::NodePtr view;
    eng::ui::WidgetPtr _widget;
    bool isShowing = false;
    ScreenData data;
    std::optional<int> uid;

    // The layout file that could not be built for this screen; empty when it
    // was built or the screen has none. The registry refuses such a screen.
    const std::string& brokenLayout() const { return brokenLayout_; }

protected:
    // Builds view (a colour layer of the window's size in the colour,
    // positioned by its centre) and loads the layout under it, centred.
    // Returns false (with the reader's console line) when the layout is missing
    // or broken, and notes it in brokenLayout(); the view exists either way.
    bool buildFromLayout(const std::string& layoutFile, eng::Color4B colour);
    // A layout that was built but lacks what the screen cannot work without.
    void markLayoutBroken(const std::string& layoutFile) { brokenLayout_ = layoutFile; }

    // Registers a wrapper slot the screen holds as a member: its onEnter runs
    // on every show. The slot is read at each show, so it may be filled later.
    template <class W>
    void member(std::unique_ptr<W>& slot) {
        members_.push_back([&slot] {
            if (slot) slot->onEnter();
        });
    }

private:
    std::string brokenLayout_;
    std::vector<std::function<void()>> members_;
    eng::LayerPtr mouseLayer_;
};
