#pragma once
// The older tutorial overlay: plays a guide sequence step by step over the
// screen beneath it, with a portrait, a finger, a speech bubble, an arrow
// armature and a dimming mask with a polygon hole. Steps advance only on a
// timer; taps on the mask and on the portrait do nothing but print.
//
// - Items of a step load in list order; items of other steps are ignored.
// - A step number outside 1..totalSteps loads step 1 with a console line;
//   asking for the step after the last prints "已经没有下一步了".
// - A timed step ("autoNext") advances on the one-second tick at which the
//   counted seconds lie within 0.1 s of its time; a time between whole
//   seconds never comes.
// - 0.2 s after each show the back-key layer moves onto the overlay with a
//   back handler that does nothing, so the back key is dead under it.
// - The mask is built here on the engine's inverted clipping node; touches
//   inside the hole pass, all others are taken and swallowed.
#include <memory>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ClippingNode.h"
#include "engine/EventListener.h"
#include "engine/LabelBMFont.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/dlg/Dlgbase.h"
#include "utils/timer.h"

class DlgGuide : public Dlgbase {
public:
    struct GuideItem {
        int step = 0;
        std::string gtype;  // "img", "finger", "text", "animation", "rect", "autoNext"
        std::string filePath;
        std::vector<eng::Vec2> points;
        float speed = 0;
        int repeatTimes = 0;  // 0 walks forever
        std::string text;
        std::string fontFile;
        std::string createName;
        std::string actionName;
        bool autoNext = false;
        float time = 0;
    };
    struct GuideSequence {
        int id = 0;
        int totalSteps = 0;
        std::vector<GuideItem> steps;
    };

    static constexpr float kDefaultSpeed = 150;
    static constexpr float kKeypadDelay = 0.2f;

    static std::unique_ptr<Dlgbase> create();
    DlgGuide();
    ~DlgGuide() override;

    // The sequence the next show plays.
    void setSequence(GuideSequence seq);
    void show() override;
    void onhide(const ScreenData& arg = {}) override;
    bool nextStep();
    void prevStep();
    void loadData(int n);

    // Even-odd test of a point against a closed outline.
    static bool insidePolygon(const std::vector<eng::Vec2>& points, eng::Vec2 p);

    eng::NodePtr topLayer;
    std::shared_ptr<eng::Sprite> girl;
    std::shared_ptr<eng::Sprite> finger;
    std::shared_ptr<eng::Scale9Sprite> textBG;
    std::shared_ptr<eng::LabelBMFont> text;
    std::shared_ptr<eng::Armature> animation;
    std::shared_ptr<eng::ClippingNode> mask;
    std::vector<eng::Vec2> maskPoints;
    std::string girlFile = "uix/guide/char.png";
    std::string fingerFile = "uix/guide/ico_xinshou_shouzhi.png";
    std::string textBGFile = "uix/guide/frame_qipao.png";
    std::string animationFile;
    int curStep = 0;
    bool hasSequence = false;
    GuideSequence sequence;
    float stepTime = 0;
    float totalTime = 0;
    timer stepTimer;
    timer totalTimer;

private:
    void allUnVisible();
    void loadItem(const GuideItem& item);
    void loadPic(const std::shared_ptr<eng::Sprite>& part, std::string& file, const GuideItem& item, bool backToStart);
    void loadTextData(const GuideItem& item);
    void loadAnimationData(const GuideItem& item);
    void changePolygon(const std::vector<eng::Vec2>& points);
    void removeMask();
    void loadAutoNextData(const GuideItem& item);
    void walk(const eng::NodePtr& node, const std::vector<eng::Vec2>& points, float speed, int repeatTimes,
              bool backToStart, eng::Vec2 offset = {});
    std::shared_ptr<eng::EventListenerTouchOneByOne> maskListener_;
};
