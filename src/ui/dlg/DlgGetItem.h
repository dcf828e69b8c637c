#pragma once
// The item-reveal screen ("getitem"): a won item appears over a dark veil
// with a glowing effect, a portrait and a speech bubble, then flies away to
// its end point and the screen hides itself.
//
// Screen data, when given, is a list:
//   {actionTime, imgRes, {{x1, y1}, {x2, y2}}, girlRes, {{x, y}, ...},
//    boxRes, {x, y}, boxInfo, animationRes, animationName, {x, y}, {clip, ...}}
// the item's wait in seconds, its image with start and end point, the portrait
// (first point used), the bubble with its point and text, and the effect
// armature's file, name, point and clips (first used). Without data the
// screen shows the coin pile with the "luck" effect.
//
// - The item waits `delay`, loses the effect, travels to its end in 1 s,
//   waits `delay` again and goes; then the screen hides "getitem".
// - While it shows the screen takes and swallows every touch.
// - Hiding removes the effect, clears the veil and raises "cw_getitem".
// - An image or armature that is missing prints a line; the reveal goes on.
#include <memory>
#include <string>

#include "engine/Armature.h"
#include "engine/EventListener.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "ui/dlg/Dlgbase.h"

class DlgGetItem : public Dlgbase {
public:
    static constexpr const char* kDefaultItem = "uix/NFightUI/gold.png";
    static constexpr float kDefaultDelay = 2;
    static constexpr float kTravelTime = 1;

    static std::unique_ptr<Dlgbase> create();
    DlgGetItem();
    ~DlgGetItem() override;
    void show() override;
    void onhide(const ScreenData& arg = {}) override;

    void setName(const std::string& clip) { name = clip; }
    void setPathStr(const std::string& path) { pathStr = path; }
    void setDelay(float seconds) { delay = seconds; }

    std::string pathStr = kDefaultItem;
    float delay = kDefaultDelay;
    std::string name = "ty";
    std::shared_ptr<eng::LayerColor> run_view;
    eng::NodePtr girl;
    std::shared_ptr<eng::Armature> jumper;
    eng::NodePtr item;

private:
    void removeJumper();
    std::shared_ptr<eng::Armature> makeJumper(const std::string& file, const std::string& armature,
                                              const std::string& clip, eng::Vec2 at);
    std::shared_ptr<eng::EventListenerTouchOneByOne> swallow_;
};
