/*
 * Plays a tutorial sequence by turning the table items of one step into visible parts, movements,
 * a mask and a timer. show copies the sequence and loads step 1; loadData hides what the last step
 * left and hands the items of the new step to their loaders in table order. Mask touches, the step
 * timer and the portrait's tap all lead to nextStep, which loads the following step or runs the
 * sequence's end function. Textures, fonts, rotations and clickJump outlast the step that set
 * them. build must have run first, because the loaders use the parts unchecked.
 */
#include "ui/dlg/DlgNewGuide.h"

#include <cmath>

#include "config/GuideUIConfig.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "ui/GameUIManager.h"

namespace {

// Points per second, used when an item's speed is missing, zero or negative.
constexpr double kDefaultSpeed = 150;
const eng::Color4B kDim{0, 0, 0, 120};
const eng::Size kBubbleSize{380, 250};
// The text is a sibling of the bubble, not its child, so this offset has to be added wherever the
// two are placed or moved. A bubble at (100, 200) has its text at (165, 350).
const eng::Vec2 kTextOffset{65, 150};
// Every part sits in the top layer by its lower left corner.
const eng::Vec2 kBottomLeft{0, 0};

eng::Size winSize() { return eng::Director::getInstance().getWinSize(); }

// The bubble's caps: 100 in from the left, 50 from the top, a 10 x 10 middle.
eng::CapInsets bubbleInsets(const std::string& file) {
    auto tex = eng::Director::getInstance().getTextureCache().addImage(file);
    if (!tex) return {100, 50, 10, 10};
    // The last two insets count from the right and bottom edges: a 200 x 100 texture gives 90 and
    // 40, which leaves the 10 x 10 middle to stretch. A texture narrower than 110 or lower than 60
    // gets 0 instead of a negative inset.
    const float w = static_cast<float>(tex->getPixelsWide());
    const float h = static_cast<float>(tex->getPixelsHigh());
    return {100, 50, std::max(0.0f, w - 110), std::max(0.0f, h - 60)};
}

} // namespace

std::unique_ptr<Dlgbase> DlgNewGuide::create() {
    auto dlg = std::make_unique<DlgNewGuide>();
    dlg->build();
    return dlg;
}

DlgNewGuide::DlgNewGuide() {
    // The three functions are members so that the mask, the portrait and the total timer can be
    // handed the same ones again and again. They capture this, so whatever holds them has to be
    // stopped before the object goes.
    goNext = [this] { nextStep(); };
    girlClickFunc = [this] { nextStep(); };
    update = [this](float dt) { totalTime += dt; };
}

DlgNewGuide::~DlgNewGuide() {
    // The timers' functions and the touch listener capture this, so they are detached before the
    // members they use are destroyed.
    stepTimer.stop();
    totalTimer.stop();
    if (girlListener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(girlListener_.get());
    if (mask) mask->destroy();
}

void DlgNewGuide::build() {
    const eng::Size win = winSize();
    // The view holds two layers of depth: the mask at 0 and topLayer at 10, so the parts are drawn
    // above the dimming. Inside topLayer the order from back to front is arrow, portrait, finger,
    // bubble, text, hint.
    auto root = eng::Layer::create();
    // Placed by its centre like the layout screens.
    root->setIgnoreAnchorPointForPosition(false);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setContentSize(win);
    view = root;

    topLayer = eng::Layer::create();
    topLayer->setPosition(0, 0);
    view->addChild(topLayer, 10);

    newArrow(animationFile, kArrowName);

    girl = eng::Sprite::create("uix/heroIco/half/c3.png");
    girl->setAnchorPoint(kBottomLeft);
    girl->setPosition(0, win.height / 2);
    topLayer->addChild(girl, 1);

    finger = eng::Sprite::create(fingerFile);
    finger->setAnchorPoint(kBottomLeft);
    // Relative to the portrait: on a screen 960 high the portrait stands at (0, 480) and the
    // finger at (-100, 180).
    finger->setPosition(girl->getPosition() + eng::Vec2{-100, -300});
    finger->setVisible(false);
    topLayer->addChild(finger, 2);

    newBubble(textBGFile);

    // Lines wrap at 380 - 110 = 270. The anchor is the middle of the left edge, so longer text
    // grows equally up and down around its point.
    text = eng::LabelBMFont::create("111", textFont, kBubbleSize.width - 110, eng::TextHAlignment::LEFT);
    text->setAnchorPoint({0, 0.5f});
    text->setVisible(false);
    topLayer->addChild(text, 4);

    msg = eng::Label::createWithTTF("提示文本", "宋体", 18);
    msg->setVisible(false);
    topLayer->addChild(msg, 5);

    // The portrait's own tap; it does not claim the touch, so the mask
    // beneath still sees it.
    girlListener_ = eng::EventListenerTouchOneByOne::create();
    girlListener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onGirlTouch(t->getLocation()); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(girlListener_,
                                                                                              topLayer.get());

    // At first the whole screen is dimmed and every touch taken.
    mask = Mask::create(eng::LayerColor::create(kDim), eng::Node::create());
    view->addChild(mask->clip, 0);
}

void DlgNewGuide::newBubble(const std::string& file) {
    // The insets depend on the texture, so a new file means a new sprite. It starts hidden at the
    // origin; loadTextData shows and places it afterwards.
    if (textBG) textBG->removeFromParent();
    textBG = eng::Scale9Sprite::create(file, bubbleInsets(file));
    textBG->setPreferredSize(kBubbleSize);
    textBG->setAnchorPoint(kBottomLeft);
    textBG->setPosition(0, 0);
    textBG->setVisible(false);
    topLayer->addChild(textBG, 3);
}

void DlgNewGuide::newArrow(const std::string& file, const std::string& name) {
    if (animation) animation->removeFromParent();
    // The file has to be registered before an armature can be created by a name it defines. The
    // new node is visible from the start, unlike the bubble.
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
    animation = eng::Armature::create(name);
    animation->setAnchorPoint(kBottomLeft);
    topLayer->addChild(animation, 0);
}

// --- show and hide ---------------------------------------------------------------

void DlgNewGuide::show() {
    // Both resets matter: loadData ignores a request for the current step, so a curStep left at 1
    // would keep step 1 from loading.
    sequence_.reset();
    curStep = 0;
    if (data.isNumber()) {
        // The table entry is copied, so the sequence stays valid until it is reset here or in
        // onhide. An unknown id leaves it empty.
        auto it = data_guideUIConfig.find(data.asInt());
        if (it != data_guideUIConfig.end()) sequence_ = it->second;
    }
    if (sequence_) {
        loadData(1);
    } else {
        // Nothing to play: nothing of an earlier sequence stays up.
        allUnVisible();
    }
    turnOnTotalTimer(1);
    Dlgbase::show();
}

void DlgNewGuide::onhide(const ScreenData& arg) {
    // The step timer goes first, so no tick can load a step into an overlay that is closing.
    stepTimer.stop();
    stepTime = 0;
    totalTimer.stop();
    stopGirl();
    // The callback still sees the step, the data and the sequence; they are cleared only after it
    // returns.
    arg.call();
    curStep = 0;
    data = ScreenData();
    sequence_.reset();
    Dlgbase::onhide(arg);
}

// --- steps -------------------------------------------------------------------------

bool DlgNewGuide::nextStep() {
    // The old step's timer is stopped before loading, because the new step's "auto" item may start
    // its own. With 3 steps, a call at step 2 loads step 3, and a call at step 3 fails 4 <= 3 and
    // goes on to the end function.
    stepTimer.stop();
    stepTime = 0;
    if (sequence_ && curStep + 1 <= sequence_->totalSteps) {
        loadData(curStep + 1);
        return true;
    }
    eng::Console::print("已经没有下一步了");
    // A copy: the end function may hide this overlay and drop the sequence.
    if (sequence_ && sequence_->callback) {
        auto end = sequence_->callback;
        end();
    }
    return false;
}

// At step 1 this asks for step 1 again, which loadData ignores.
void DlgNewGuide::prevStep() { loadData(std::max(1, curStep - 1)); }

void DlgNewGuide::gotoStep(int n) { loadData(n); }

void DlgNewGuide::loadData(int n) {
    if (!sequence_) return;
    // Out-of-range requests fall back to step 1 before the comparison with curStep, so asking for
    // step 9 of 3 while on step 1 changes nothing.
    if (n > sequence_->totalSteps || n < 1) {
        eng::Console::print("传入步数不在正常范围，默认加载第一步");
        n = 1;
    }
    if (n == curStep) return;
    allUnVisible();
    // Set before the items are loaded, so a callback item that asks for the step sees the new one.
    curStep = n;
    // A copy: a callback item may hide the overlay, which drops the sequence;
    // the rest of the step still loads.
    const std::vector<GuideItem> items = sequence_->steps;
    for (const auto& item : items) {
        // Several items may share a step, and they take effect in table order. A gtype that
        // matches no branch is passed over.
        if (item.step != n) continue;
        if (item.gtype == "mask")
            loadMaskData(item);
        else if (item.gtype == "pic1")
            loadGirlData(item);
        else if (item.gtype == "pic2")
            loadFingerData(item);
        else if (item.gtype == "text")
            loadTextData(item);
        else if (item.gtype == "anim")
            loadAnimationData(item);
        else if (item.gtype == "auto")
            loadAutoNextData(item);
        else if (item.gtype == "msg")
            loadLabelData(item);
        else if (item.gtype == "callback")
            loadCallBackData(item);
    }
}

void DlgNewGuide::allUnVisible() {
    // Only visibility changes: a walk in progress stays on its hidden part until that part's next
    // item stops it.
    girl->setVisible(false);
    textBG->setVisible(false);
    text->setVisible(false);
    finger->setVisible(false);
    animation->setVisible(false);
    msg->setVisible(false);
    removeMask();
}

// --- items -------------------------------------------------------------------------

void DlgNewGuide::loadMaskData(const GuideItem& item) {
    // An item without points means a step without dimming.
    if (item.points.empty()) {
        removeMask();
        return;
    }
    changePolygon(item.points);
}

void DlgNewGuide::changePolygon(const std::vector<eng::Vec2>& points) {
    // Only one mask exists at a time; the old one is destroyed before its pointer is replaced.
    removeMask();
    mask = Mask::create(eng::LayerColor::create(kDim), nullptr);
    mask->drawPolygon(points);
    view->addChild(mask->clip, 0);
    // Covers an "auto" item listed before the mask; loadAutoNextData covers the other order. A
    // step without an "auto" item keeps the last setting.
    if (clickJump.value_or(false)) mask->setOnTouchEndFun(goNext);
}

void DlgNewGuide::removeMask() {
    if (!mask) return;
    mask->destroy();
    mask.reset();
}

void DlgNewGuide::loadAutoNextData(const GuideItem& item) {
    // With a time of 2, a first tick of 2.02 advances the step, while one of exactly 2 leaves it
    // to the next tick.
    if (item.autoNext && item.time > 0) {
        const double time = item.time;
        turnOnStepTimer(time, [this, time](float elapsed) {
            stepTime += elapsed;
            // A tick reports at least its interval and as a rule a little
            // more, so the first tick advances; only one that lands exactly
            // on the time waits for the next.
            if (stepTime != time) nextStep();
        });
    }
    clickJump = item.clickJump;
    // The empty function takes away a handler the mask was given earlier in the step.
    if (mask) mask->setOnTouchEndFun(item.clickJump ? goNext : std::function<void()>());
}

double DlgNewGuide::speedOf(const GuideItem& item, const char* line) {
    // The result is above 0 in both cases, which walk relies on when it divides by it.
    if (item.speed && *item.speed > 0) return *item.speed;
    eng::Console::print(line);
    return kDefaultSpeed;
}

void DlgNewGuide::walk(eng::Node& node, const std::vector<eng::Vec2>& points, double speed, int repeatTimes,
                       bool backToStart, eng::Vec2 offset) {
    // No points leave the part where it is, and a single point places it without any action.
    if (points.empty()) return;
    node.setPosition(points.front() + offset);
    if (points.size() < 2) return;
    std::vector<eng::FiniteActionPtr> lap;
    // Each lap starts with a jump to the first point. Without it a repeated lap would begin by
    // sliding back from the last point.
    lap.push_back(eng::Place::create(points.front() + offset));
    for (size_t i = 1; i < points.size(); ++i) {
        // Time is distance over speed, so the pace stays even over long and short legs: (0, 0) to
        // (300, 400) is 500 points, about 3.3 seconds at 150.
        const eng::Vec2 d = points[i] - points[i - 1];
        const float seconds = static_cast<float>(std::hypot(d.x, d.y) / speed);
        lap.push_back(eng::MoveTo::create(seconds, points[i] + offset));
    }
    // With this the part rests at the first point after its last lap; without it, at the last
    // point.
    if (backToStart) lap.push_back(eng::Place::create(points.front() + offset));
    auto once = eng::Sequence::create(lap);
    // Zero or a negative count means the walk goes on until the actions are stopped.
    if (repeatTimes <= 0)
        node.runAction(eng::RepeatForever::create(once));
    else
        node.runAction(eng::Repeat::create(once, repeatTimes));
}

// Stopping the portrait cuts a pulse short: its tap is dropped with it.
void DlgNewGuide::stopGirl() {
    girl->stopAllActions();
    // The pulse may be cut anywhere between 1 and 1.1, so the scale is put back by hand. The flag
    // is cleared here too, since the pulse's closing function will not run and further taps would
    // be refused.
    girl->setScale(1);
    isGirlClick = false;
}

void DlgNewGuide::loadGirlData(const GuideItem& item) {
    stopGirl();
    if (item.filePath.empty()) {
        girl->setVisible(false);
        return;
    }
    girl->setVisible(true);
    if (!item.points.empty()) girl->setPosition(item.points.front());
    if (item.filePath != girlFile) {
        girl->setTexture(item.filePath);
        girlFile = item.filePath;
    }
    // An item without a rotation keeps the angle an earlier step set.
    if (item.rotation) girl->setRotation(static_cast<float>(*item.rotation));
    walk(*girl, item.points, speedOf(item, "配表速度数据不正确，已使用默认速度150"), item.repeatTimes, false);
}

void DlgNewGuide::loadFingerData(const GuideItem& item) {
    finger->stopAllActions();
    if (item.filePath.empty()) {
        finger->setVisible(false);
        return;
    }
    finger->setVisible(true);
    if (item.filePath != fingerFile) {
        finger->setTexture(item.filePath);
        fingerFile = item.filePath;
    }
    // Only the finger passes true here, so it returns to its first point at the end of a lap.
    walk(*finger, item.points, speedOf(item, "配表速度数据不正确，已使用默认速度150"), item.repeatTimes, true);
    if (item.rotation) finger->setRotation(static_cast<float>(*item.rotation));
}

void DlgNewGuide::loadTextData(const GuideItem& item) {
    textBG->stopAllActions();
    text->stopAllActions();
    if (!item.filePath.empty()) {
        if (item.filePath != textBGFile) {
            // The replacement comes before the lines that show and place the bubble, since the new
            // sprite is hidden at the origin.
            newBubble(item.filePath);
            textBGFile = item.filePath;
        }
        textBG->setVisible(true);
        text->setVisible(true);
        text->setString(item.text);
        if (!item.points.empty()) changeTextPos(item.points.front());
        const double speed = speedOf(item, "配表速度数据不正确，已使用默认速度150");
        // Bubble and text run separate walks with the same points, speed and count, so each leg
        // takes equally long and they stay together.
        walk(*textBG, item.points, speed, item.repeatTimes, false);
        walk(*text, item.points, speed, item.repeatTimes, false, kTextOffset);
    } else {
        textBG->setVisible(false);
        text->setVisible(false);
    }
    // Applies even when the item hides the bubble; the font is then ready for a later text.
    if (!item.fontFile.empty() && item.fontFile != textFont) {
        text->setFntFile(item.fontFile);
        textFont = item.fontFile;
    }
}

void DlgNewGuide::changeTextPos(eng::Vec2 p) {
    textBG->setPosition(p);
    text->setPosition(p + kTextOffset);
}

void DlgNewGuide::loadAnimationData(const GuideItem& item) {
    animation->stopAllActions();
    if (item.filePath.empty()) {
        animation->getAnimation()->stop();
        animation->setVisible(false);
        return;
    }
    // Only a change of file rebuilds the armature, and createName is read just then.
    if (item.filePath != animationFile) {
        newArrow(item.filePath, item.createName);
        animationFile = item.filePath;
        if (!item.points.empty()) animation->setPosition(item.points.front());
    }
    walk(*animation, item.points, speedOf(item, "配表速度数据为空或0，已使用默认速度150"), item.repeatTimes, false);
    animation->setVisible(true);
    // Without a clip name the armature's first clip plays.
    if (item.actionName.empty())
        animation->getAnimation()->playWithIndex(0);
    else
        animation->getAnimation()->play(item.actionName);
    if (item.rotation) animation->setRotation(static_cast<float>(*item.rotation));
}

void DlgNewGuide::loadLabelData(const GuideItem& item) {
    // The label was hidden when the step loaded, so an empty text leaves it hidden. Position,
    // colour and size keep their last values where the item gives none.
    if (item.content.empty()) return;
    msg->setVisible(true);
    msg->setString(item.content);
    if (item.point) msg->setPosition(*item.point);
    if (item.color) msg->setColor(*item.color);
    if (item.fontSize) msg->setFontSize(static_cast<float>(*item.fontSize));
}

void DlgNewGuide::loadCallBackData(const GuideItem& item) {
    if (item.callback) item.callback();
}

// --- the portrait's tap ------------------------------------------------------------

bool DlgNewGuide::onGirlTouch(eng::Vec2 p) {
    // Refuses taps while a pulse is running, so quick taps do not stack up.
    if (isGirlClick || !girl->isVisible() || !isShowing) return false;
    // The box is in the coordinates of the portrait's parent, so the touch is converted into
    // topLayer's space first.
    if (!girl->getBoundingBox().containsPoint(topLayer->convertToNodeSpace(p))) return false;
    isGirlClick = true;
    // Tapped at step 2, the portrait pulses for 0.2 seconds; if the mask loads step 3 meanwhile, 3
    // no longer equals 2 and the pulse ends without advancing.
    const int tappedStep = curStep;
    girl->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f),
                                          eng::CallFunc::create([this, tappedStep] {
                                              isGirlClick = false;
                                              // One tap, one step: when the tap also reached
                                              // the mask, that step has already gone.
                                              if (curStep == tappedStep) girlClickFunc();
                                          })));
    // Not claimed: a tap anywhere still reaches the mask.
    return false;
}

// --- timers ------------------------------------------------------------------------

void DlgNewGuide::turnOnTotalTimer(std::optional<double> interval) {
    totalTimer.stop();
    totalTime = 0;
    totalTimer.start(static_cast<float>(interval.value_or(1)), update);
}

void DlgNewGuide::turnOnStepTimer(std::optional<double> interval, timer::Fn fn) {
    // Returns before the stop, so a call without an interval or function leaves a running timer
    // alone.
    if (!interval || !fn) return;
    stepTimer.stop();
    stepTime = 0;
    stepTimer.start(static_cast<float>(*interval), std::move(fn));
    eng::Console::print("启动步计时器");
}

// --- offered setters ---------------------------------------------------------------

void DlgNewGuide::destroy() {
    // The nodes only leave the scene tree; apart from the mask, the members still hold them.
    removeMask();
    if (topLayer) topLayer->removeFromParent();
    if (view) view->removeFromParent();
}

void DlgNewGuide::exitclick() { GameUIManager::hide_window("guide"); }

void DlgNewGuide::changeAnimationPos(eng::Vec2 p) { animation->setPosition(p); }

void DlgNewGuide::animationPlay(const std::string& clip) { animation->getAnimation()->play(clip); }

void DlgNewGuide::changeText(const std::string& s) { text->setString(s); }

void DlgNewGuide::changeFingerPos(eng::Vec2 p) { finger->setPosition(p); }

void DlgNewGuide::fingerAction(std::shared_ptr<eng::Action> action) {
    // A null action is ignored.
    if (action) finger->runAction(action);
}
