/*
 * Leads the player through a sequence of numbered steps drawn over the game. setSequence() stores
 * the steps and show() loads the first; loadData() then hides the old parts and passes the step's
 * items to loadItem(), which gives each to the loader for its type. Steps change through
 * nextStep() and prevStep(), or by themselves when an autoNext item starts `stepTimer`. The
 * portrait, finger, bubble and text are created once and reused, while the touch mask is built
 * anew for each rect item. onhide() drops the sequence, so it must be set again before the next
 * opening.
 */
#include "ui/dlg/DlgGuide.h"

#include <cmath>

#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "utils/KeypadMainLayer.h"

namespace {

constexpr const char* kFont = "uix/font/fzdh_20.fnt";
constexpr const char* kInitialText = "11111111111111111111";
// Measured from the bubble's lower left corner to the middle of the text's left edge.
constexpr eng::Vec2 kTextOffset{65, 150};
constexpr eng::Size kBubbleSize{380, 250};
constexpr float kArmatureScale = 0.6f;
constexpr int kKeypadActionTag = 6105;
constexpr int kWalkActionTag = 6106;

// The bubble's corners: 100 points in from the sides, 50 from top and bottom.
std::shared_ptr<eng::Scale9Sprite> makeBubble(const std::string& file) {
    // The stretchable middle is what remains of the image: 300 x 160 leaves 100 x 60. Images
    // smaller than the borders get 0 instead of a negative size.
    auto b = eng::Scale9Sprite::create(file);
    const auto img = b->getContentSize();
    b->setCapInsets({100, 50, std::max(img.width - 200, 0.f), std::max(img.height - 100, 0.f)});
    b->setPreferredSize(kBubbleSize);
    b->setAnchorPoint({0, 0});
    return b;
}

} // namespace

std::unique_ptr<Dlgbase> DlgGuide::create() {
    auto dlg = std::make_unique<DlgGuide>();
    auto win = eng::Director::getInstance().getWinSize();
    auto layer = eng::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    dlg->view = layer;

    dlg->topLayer = eng::Node::create();
    // The mask goes into the same layer at 0, so the guide's parts stay bright above the dimmed
    // screen.
    layer->addChild(dlg->topLayer, 10);
    dlg->girl = eng::Sprite::create(dlg->girlFile);
    dlg->girl->setAnchorPoint({0, 0});
    dlg->girl->setPosition(0, win.height / 2);
    dlg->topLayer->addChild(dlg->girl, 1);
    dlg->finger = eng::Sprite::create(dlg->fingerFile);
    dlg->finger->setAnchorPoint({0, 0});
    dlg->finger->setPosition(-100, win.height / 2 - 300);
    dlg->finger->setVisible(false);
    dlg->topLayer->addChild(dlg->finger, 2);
    dlg->textBG = makeBubble(dlg->textBGFile);
    dlg->textBG->setVisible(false);
    dlg->topLayer->addChild(dlg->textBG, 3);
    dlg->text = eng::LabelBMFont::create(kInitialText, kFont);
    dlg->text->setAlignment(eng::TextHAlignment::LEFT);
    // Leaves 270 points for the text, which starts 65 in from the bubble's left edge.
    dlg->text->setMaxLineWidth(kBubbleSize.width - 110);
    dlg->text->setAnchorPoint({0, 0.5f});
    dlg->topLayer->addChild(dlg->text, 4);
    return dlg;
}

DlgGuide::DlgGuide() = default;

// The mask's touch listener calls back into this object, so it must leave the dispatcher before
// the object goes.
DlgGuide::~DlgGuide() { removeMask(); }

// Only stores the steps; nothing is drawn until show() or a step change loads one.
void DlgGuide::setSequence(GuideSequence seq) {
    sequence = std::move(seq);
    hasSequence = true;
}

void DlgGuide::show() {
    // Works because onhide() set `curStep` back to 0: loadData() ignores a request for the step
    // already on screen.
    if (hasSequence) loadData(1);
    totalTimer.stop();
    totalTimer.start(1, [this](float elapsed) { totalTime += elapsed; });
    Dlgbase::show();
    if (!view) return;
    // Under the overlay the back key does nothing.
    view->stopActionByTag(kKeypadActionTag);
    auto keypad = eng::Sequence::create(eng::DelayTime::create(kKeypadDelay), eng::CallFunc::create([this] {
        KeypadMainLayer::getInstance().addKeypadMainLayer(view, [] {});
    }));
    keypad->setTag(kKeypadActionTag);
    view->runAction(keypad);
}

void DlgGuide::onhide(const ScreenData& arg) {
    // Both timers stop before the callback, so no tick can change the step while the window is
    // closing.
    stepTimer.stop();
    stepTime = 0;
    totalTimer.stop();
    // The callback still sees the old step and sequence. A sequence set inside it does not last,
    // because the lines below clear it.
    arg.call();
    curStep = 0;
    hasSequence = false;
    sequence = {};
    data = {};
    Dlgbase::onhide(arg);
}

// Returns false at the end of the sequence and leaves the last step on screen. With five steps,
// step 4 moves on to 5 and returns true; step 5 returns false.
bool DlgGuide::nextStep() {
    // The timer stops before the next step loads, since that step may start it again for itself.
    stepTimer.stop();
    stepTime = 0;
    if (hasSequence && curStep + 1 <= sequence.totalSteps) {
        loadData(curStep + 1);
        return true;
    }
    eng::Console::print("已经没有下一步了");
    return false;
}

void DlgGuide::prevStep() {
    stepTimer.stop();
    stepTime = 0;
    // From step 3 this loads 2. On step 1 the same step is asked for again and nothing is redrawn,
    // though its automatic advance has been stopped.
    loadData(std::max(curStep - 1, 1));
}

void DlgGuide::loadData(int n) {
    // With five steps, a request for step 9 loads step 1. An empty sequence also ends up at step
    // 1, with no items and the parts hidden.
    if (n < 1 || n > sequence.totalSteps) {
        eng::Console::print("传入步数不在正常范围，默认加载第一步");
        n = 1;
    }
    if (n == curStep) return;
    allUnVisible();
    curStep = n;
    // A copy: an item may change the sequence while the step loads.
    const auto items = sequence.steps;
    // Several items can share a step number; they load in list order, so a later item overrides an
    // earlier one of the same type.
    for (const auto& item : items)
        if (item.step == n) loadItem(item);
}

// Parts are hidden, not removed, so a step shows just what its own items turn on again. The mask
// is the exception and is taken down.
void DlgGuide::allUnVisible() {
    for (const eng::NodePtr& part : {eng::NodePtr(girl), eng::NodePtr(finger), eng::NodePtr(textBG), eng::NodePtr(text),
                                     eng::NodePtr(animation)})
        if (part) part->setVisible(false);
    removeMask();
}

// An item of any other type is ignored. Portrait and finger share a loader and differ in the last
// argument: the finger returns to its start when its laps are done.
void DlgGuide::loadItem(const GuideItem& item) {
    if (item.gtype == "img")
        loadPic(girl, girlFile, item, false);
    else if (item.gtype == "finger")
        loadPic(finger, fingerFile, item, true);
    else if (item.gtype == "text")
        loadTextData(item);
    else if (item.gtype == "animation")
        loadAnimationData(item);
    else if (item.gtype == "rect")
        changePolygon(item.points);
    else if (item.gtype == "autoNext")
        loadAutoNextData(item);
}

// Moves the node through the points at an even speed, one lap per call. Without points it stays
// where it is, and with a single point it is just placed there.
void DlgGuide::walk(const eng::NodePtr& node, const std::vector<eng::Vec2>& points, float speed, int repeatTimes,
                    bool backToStart, eng::Vec2 offset) {
    node->stopActionByTag(kWalkActionTag);
    if (points.empty()) return;
    node->setPosition(points[0] + offset);
    if (points.size() < 2) return;
    // Written this way round, the test catches not-a-number as well as zero and negative speeds,
    // any of which would spoil the division below.
    if (!(speed > 0)) {
        eng::Console::print("配表速度数据不正确，已使用默认速度150");
        speed = kDefaultSpeed;
    }
    std::vector<eng::FiniteActionPtr> legs;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto d = points[i] - points[i - 1];
        // Time is distance over speed: from (0, 0) to (300, 400) is 500 points, which at speed 250
        // takes 2 s.
        legs.push_back(eng::MoveTo::create(std::hypot(d.x, d.y) / speed, points[i] + offset));
    }
    // After the lap: walk again from the start while laps remain (0: forever),
    // else stay at the end (the finger goes back to its start).
    std::weak_ptr<eng::Node> weak = node;
    legs.push_back(eng::CallFunc::create([this, weak, points, speed, repeatTimes, backToStart, offset] {
        auto n = weak.lock();
        if (!n) return;
        if (repeatTimes == 1) {
            if (backToStart) n->setPosition(points[0] + offset);
            return;
        }
        // The next lap replaces the action running this step: take what it needs first.
        auto path = points;
        // The count falls by one per lap, so 3 runs as 3, 2, 1 and ends at 1. Zero is passed on
        // unchanged and never ends.
        walk(n, path, speed, repeatTimes == 0 ? 0 : repeatTimes - 1, backToStart, offset);
    }));
    auto seq = eng::Sequence::create(legs);
    seq->setTag(kWalkActionTag);
    node->runAction(seq);
}

void DlgGuide::loadPic(const std::shared_ptr<eng::Sprite>& part, std::string& file, const GuideItem& item,
                       bool backToStart) {
    // Ends the walk of an earlier step, which would otherwise go on moving the part.
    part->stopAllActions();
    if (item.filePath.empty()) {
        part->setVisible(false);
        return;
    }
    part->setVisible(true);
    // `file` remembers the picture in use, so the texture is changed only when the path differs.
    if (item.filePath != file) {
        part->setTexture(item.filePath);
        file = item.filePath;
    }
    walk(part, item.points, item.speed, item.repeatTimes, backToStart);
}

void DlgGuide::loadTextData(const GuideItem& item) {
    textBG->stopAllActions();
    text->stopAllActions();
    if (item.filePath.empty()) {
        textBG->setVisible(false);
        text->setVisible(false);
    } else {
        if (item.filePath != textBGFile) {
            // The bubble is replaced and not just given a new texture, because its stretch borders
            // are worked out from the size of the image.
            auto fresh = makeBubble(item.filePath);
            textBG->removeFromParent();
            textBG = fresh;
            topLayer->addChild(textBG, 3);
            textBGFile = item.filePath;
        }
        textBG->setVisible(true);
        text->setVisible(true);
        text->setString(item.text);
        // The bubble text stands still at its point.
        if (!item.points.empty()) {
            textBG->setPosition(item.points[0]);
            // The bubble's lower left corner sits on the point and the text follows: (100, 400)
            // puts the text at (165, 550).
            text->setPosition(item.points[0] + kTextOffset);
        }
    }
    // Applied even when the item has no bubble image, so the font also holds for later texts.
    if (!item.fontFile.empty()) text->setFntFile(item.fontFile);
}

void DlgGuide::loadAnimationData(const GuideItem& item) {
    if (item.filePath.empty()) {
        if (animation) animation->setVisible(false);
        return;
    }
    // Missing animation counts as a change, so a load that failed is tried again at the next item
    // even if the path is the same.
    if (item.filePath != animationFile || !animation) {
        if (animation) animation->removeFromParent();
        animation = nullptr;
        const std::string file = "armature/guide/" + item.filePath;
        if (eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file)) animation = eng::Armature::create(item.createName);
        if (!animation) {
            eng::Console::print("guide: no armature \"" + item.createName + "\" in " + file);
            return;
        }
        animation->setScale(kArmatureScale);
        animation->setAnchorPoint({0, 0});
        topLayer->addChild(animation, 0);
        animationFile = item.filePath;
    }
    if (!item.points.empty()) animation->setPosition(item.points[0]);
    animation->setVisible(true);
    animation->getAnimation()->play(item.actionName);
}

// Does nothing harmful when there is no mask. The listener goes first because it was registered on
// the dimming layer inside the mask.
void DlgGuide::removeMask() {
    if (maskListener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(maskListener_.get());
    maskListener_ = nullptr;
    if (mask) mask->removeFromParent();
    mask = nullptr;
    maskPoints.clear();
}

// Dims the screen except for the polygon and lets touches through there alone. With fewer than
// three points there is no opening: the whole screen is dimmed and every touch is held back.
void DlgGuide::changePolygon(const std::vector<eng::Vec2>& points) {
    removeMask();
    if (!view) return;
    auto stencil = eng::DrawNode::create();
    if (points.size() >= 3) stencil->drawPolygon(points, {1, 0, 0, 0.5f}, 1, {0, 0, 1, 1});
    mask = eng::ClippingNode::create(stencil);
    // Inverting the clip draws the dim layer outside the stencil instead of inside it.
    mask->setInverted(true);
    mask->setAlphaThreshold(1);
    auto win = eng::Director::getInstance().getWinSize();
    auto dim = eng::LayerColor::create({0, 0, 0, 120}, win.width, win.height);
    mask->addChild(dim, 1);
    maskPoints = points;
    maskListener_ = eng::EventListenerTouchOneByOne::create();
    maskListener_->setSwallowTouches(true);
    // False lets a touch inside the polygon pass on to the game; true claims one outside, which is
    // then swallowed.
    maskListener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return !insidePolygon(maskPoints, t->getLocation()); };
    // The older overlay never advances on a tap.
    maskListener_->onTouchEnded = [](eng::Touch*, eng::Event*) { eng::Console::print("DlgGuide:changePolygon( _points )"); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(maskListener_, dim.get());
    view->addChild(mask, 0);
}

void DlgGuide::loadAutoNextData(const GuideItem& item) {
    if (!item.autoNext || !(item.time > 0)) return;
    stepTimer.stop();
    stepTime = 0;
    // Copied because the item belongs to the list that loadData() holds only while the step loads.
    // With a time of 3 the step moves on at the third one-second tick.
    const float time = item.time;
    stepTimer.start(1, [this, time](float elapsed) {
        stepTime += elapsed;
        // Whole-second ticks: the step goes on the tick that lands within
        // 0.1 s of its time, so a time between whole seconds never comes.
        if (std::abs(stepTime - time) <= 0.1f) nextStep();
    });
}

// Counts the edges crossed to the left of the point; an odd count means inside. For a square from
// (0, 0) to (10, 10), the point (5, 5) has one crossing at x = 0 and is inside, while (15, 5) has
// two and is outside.
bool DlgGuide::insidePolygon(const std::vector<eng::Vec2>& points, eng::Vec2 p) {
    bool inside = false;
    const std::size_t n = points.size();
    // `j` trails `i` by one and starts at the last point, which closes the polygon. Without points
    // the loop does not run and the result is false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto& a = points[i];
        const auto& b = points[j];
        // One end must lie strictly below the point's height and the other at or above it. A
        // corner at that height is thus not counted twice where an edge passes through it, and
        // level edges are skipped, so the division below never meets a zero height.
        if (((a.y < p.y && b.y >= p.y) || (b.y < p.y && a.y >= p.y)) && (a.x <= p.x || b.x <= p.x)) {
            if (a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) < p.x) inside = !inside;
        }
    }
    return inside;
}
