#pragma once
// The "guide" window, the tutorial overlay: it plays one guide sequence of
// data_guideUIConfig over whatever screen is showing, step by step. Its data
// is the sequence's id.
//
// - Parts, created once and reused: the arrow armature "jt", the portrait,
//   the finger, the speech bubble with its text, the hint label, and the
//   current dimming mask (rebuilt for every step that has one).
// - A step advances on a tap anywhere (its "auto" item has clickJump and the
//   step has a mask: the end of a touch outside the mask's hole), on the step
//   timer (autoNext with a time above 0: on its first tick, unless that tick
//   reports exactly the time, then on the next), or on a tap on the
//   portrait (after its pulse; a tap that the mask also took advances once).
// - After the last step the sequence's callback runs and the overlay stays as
//   the last step left it until something hides it.
// - show() loads step 1 before the view goes on screen; every show of any
//   screen hides the overlay first, so a show always starts at step 1.
// - Shown without a known sequence it loads no step and shows nothing: no
//   part, no mask, every touch reaching the screens beneath.
// - onhide stops both timers, runs the callback handed to it, forgets the
//   sequence and takes the view off.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/GuideUIConfig.h"
#include "core/Mask.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/dlg/Dlgbase.h"
#include "utils/timer.h"

class DlgNewGuide : public Dlgbase {
public:
    static constexpr const char* kArrowFile = "armature/guide/jt";
    static constexpr const char* kArrowName = "jt";
    static constexpr const char* kBubbleFile = "uix/guide/frame_qipao.png";
    static constexpr const char* kFingerFile = "uix/guide/ico_xinshou_shouzhi.png";
    static constexpr const char* kGirlFile = "uix/guide/char.png";
    static constexpr const char* kTextFont = "uix/font/im_18.fnt";

    static std::unique_ptr<Dlgbase> create();
    DlgNewGuide();
    ~DlgNewGuide() override;

    void show() override;
    void onhide(const ScreenData& arg = {}) override;

    // True when a step was loaded; after the last step the sequence's
    // callback runs (each time this is asked).
    bool nextStep();
    void prevStep();
    void gotoStep(int n);
    void loadData(int n);

    void loadMaskData(const GuideItem& item);
    void loadGirlData(const GuideItem& item);
    void loadFingerData(const GuideItem& item);
    void loadTextData(const GuideItem& item);
    void loadAnimationData(const GuideItem& item);
    void loadAutoNextData(const GuideItem& item);
    void loadLabelData(const GuideItem& item);
    void loadCallBackData(const GuideItem& item);

    void changePolygon(const std::vector<eng::Vec2>& points);
    void removeMask();
    // Bubble at the point, its text at the point plus (65, 150).
    void changeTextPos(eng::Vec2 p);
    // Hides every part and destroys the mask.
    void allUnVisible();
    void turnOnTotalTimer(std::optional<double> interval);
    void turnOnStepTimer(std::optional<double> interval, timer::Fn fn);

    // Offered for sequences to come; nothing calls them yet.
    void destroy();
    void exitclick();
    void changeAnimationPos(eng::Vec2 p);
    void animationPlay(const std::string& clip);
    void changeText(const std::string& s);
    void changeFingerPos(eng::Vec2 p);
    void fingerAction(std::shared_ptr<eng::Action> action);

    // The sequence being played, or null.
    const GuideUIConfig* sequence() const { return sequence_ ? &*sequence_ : nullptr; }

    eng::LayerPtr topLayer;
    eng::ArmaturePtr animation;
    eng::SpritePtr girl;
    eng::SpritePtr finger;
    eng::Scale9SpritePtr textBG;
    std::shared_ptr<eng::LabelBMFont> text;
    std::shared_ptr<eng::Label> msg;
    std::shared_ptr<Mask> mask;

    std::string girlFile = kGirlFile;
    std::string fingerFile = kFingerFile;
    std::string textBGFile = kBubbleFile;
    std::string animationFile = kArrowFile;
    std::string textFont = kTextFont;

    int curStep = 0;
    double stepTime = 0;
    timer stepTimer;
    double totalTime = 0;
    timer totalTimer;
    std::optional<bool> clickJump;
    bool isGirlClick = false;

    std::function<void()> goNext;
    std::function<void()> girlClickFunc;
    std::function<void(float)> update;

private:
    void build();
    void newBubble(const std::string& file);
    void newArrow(const std::string& file, const std::string& name);
    // Walks the part along the path at `speed` points per second.
    void walk(eng::Node& node, const std::vector<eng::Vec2>& points, double speed, int repeatTimes,
              bool backToStart, eng::Vec2 offset = {0, 0});
    static double speedOf(const GuideItem& item, const char* line);
    bool onGirlTouch(eng::Vec2 p);
    void stopGirl();

    std::optional<GuideUIConfig> sequence_;
    std::shared_ptr<eng::EventListenerTouchOneByOne> girlListener_;
};
