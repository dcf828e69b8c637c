#pragma once
// The wrapper around a layout button: a click action on release, an optional
// action when the touch is cancelled (released outside), a press effect when
// a touch begins, a show effect replayed by its screen's every show, the click
// sound, a number badge and a greyed look when disabled.
//
// - The click sound "sounds/button.mp3" plays when a touch begins, only while
//   the profile's music switch "BgSong" is on; AudioManager then gates it by the
//   sound-effect switch, so both must be on.
// - Without a click action no touch listener is bound (the cancel action is
//   then ignored).
// - Effects are kept and rerun; each run first stops the button's actions.
// - The button belongs to the layout; the wrapper unbinds its listener when
//   it goes.
#include <functional>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class GUIbutton {
public:
    using Callback = std::function<void()>;
    using ActionPtr = std::shared_ptr<eng::Action>;

    static std::unique_ptr<GUIbutton> create(eng::ui::Widget* button, Callback clickAction,
                                             ActionPtr pressEffect = nullptr,
                                             ActionPtr showEffect = nullptr,
                                             Callback cancelAction = nullptr);
    explicit GUIbutton(eng::ui::Widget* button);
    ~GUIbutton();
    GUIbutton(const GUIbutton&) = delete;
    GUIbutton& operator=(const GUIbutton&) = delete;

    void setTouchClickFun(Callback clickAction, Callback cancelAction = nullptr);
    void setTouchClickEffectAction(ActionPtr action);
    void setShowEffcectAction(ActionPtr action);
    // Replays the show effect (the screen's show calls it).
    void onEnter();
    void onExit();
    // Enables touches and tints white, or disables them and tints
    // (80, 80, 70); the button's images keep their colours.
    void setTouchEnabled(bool on);
    // Badge shows min(count, 99); hidden for count <= 0.
    void setNUM(int count);
    // Replaces the badge label (a new empty one when null) and, if given, its image.
    void setNUM_obj(std::shared_ptr<eng::ui::Text> label, std::shared_ptr<eng::ui::ImageView> image);
    void setMusicPath(const std::string& path) { pathMusic = path; }
    const std::string& getMusicPath() const { return pathMusic; }
    void playerMusic();
    void setPosition(float x, float y);

    eng::ui::Widget* button = nullptr;
    ActionPtr Action;
    ActionPtr onEnterAction;
    ActionPtr onExitAction;
    std::shared_ptr<eng::ui::Text> num;
    std::shared_ptr<eng::ui::ImageView> numBg;
    std::string pathMusic = "sounds/button.mp3";

private:
    void runEffect(const ActionPtr& effect);
    // Keeps the layout's button alive as long as the wrapper.
    std::shared_ptr<eng::Node> hold_;
};
