/*
 * Plays a timed reveal on a veil and closes itself at the end. create() builds the lasting parts:
 * a transparent layer, the dark veil `run_view` and the touch listener. show() empties the veil,
 * refills it from the screen data or from the defaults, and starts one action sequence on the
 * item, which removes the effect, moves the item and hides the window. onhide() clears the same
 * nodes again, so it also covers a window hidden before the sequence has ended.
 */
#include "ui/dlg/DlgGetItem.h"

#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelBMFont.h"
#include "engine/ui/ImageView.h"
#include "manager/GuideEvents.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "uix/fonts/fzy_24.fnt";
constexpr const char* kDefaultGirl = "uix/guide/char.png";
constexpr const char* kDefaultBox = "uix/guide/frame_qipao.png";
constexpr const char* kDefaultText = "?????";
constexpr const char* kDefaultEffect = "armature/itemshow/luck";
constexpr const char* kDefaultArmature = "luck";
constexpr eng::Vec2 kDefaultFrom{320, 568};
constexpr eng::Vec2 kDefaultTo{300, 50};
constexpr eng::Vec2 kDefaultGirlAt{160, 900};
constexpr eng::Vec2 kDefaultBoxAt{320, 1000};
constexpr eng::Vec2 kDefaultEffectAt{320, 568};
// The veil's order is counted within the window's layer, the three below it within the veil: the
// effect lies behind the portrait and bubble, and the item in front of both.
constexpr int kVeilZ = 10;
constexpr int kItemZ = 10;
constexpr int kPortraitZ = 3;
constexpr int kEffectZ = 1;

// Reads entries 1 and 2 as x and y, so {320, 568} becomes the point (320, 568).
eng::Vec2 pointOf(const ScreenData& p) { return {static_cast<float>(p.doubleAt(1)), static_cast<float>(p.doubleAt(2))}; }

} // namespace

std::unique_ptr<Dlgbase> DlgGetItem::create() {
    auto dlg = std::make_unique<DlgGetItem>();
    auto win = eng::Director::getInstance().getWinSize();
    auto layer = eng::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    dlg->view = layer;
    dlg->run_view = eng::LayerColor::create({0, 0, 0, 160}, win.width, win.height);
    layer->addChild(dlg->run_view, kVeilZ);

    // Every touch stops here while the reveal is on screen.
    dlg->swallow_ = eng::EventListenerTouchOneByOne::create();
    dlg->swallow_->setSwallowTouches(true);
    // Returning true claims the touch, and a claimed touch is the one that swallowing keeps from
    // the listeners behind.
    dlg->swallow_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(dlg->swallow_, layer.get());
    return dlg;
}

DlgGetItem::DlgGetItem() = default;

// The dispatcher was handed the listener as well, so it is taken out there too. `swallow_` is null
// when the object was not made by create().
DlgGetItem::~DlgGetItem() {
    if (swallow_) eng::Director::getInstance().getEventDispatcher().removeEventListener(swallow_.get());
}

// The armature file has to be loaded before an armature can be created from it by name. Either
// failure returns null, which the caller stores in `jumper`; the item's sequence does not depend
// on it.
std::shared_ptr<eng::Armature> DlgGetItem::makeJumper(const std::string& file, const std::string& armature,
                                                     const std::string& clip, eng::Vec2 at) {
    if (!eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file)) {
        eng::Console::print("getitem: no effect file " + file);
        return nullptr;
    }
    auto a = eng::Armature::create(armature);
    if (!a) {
        eng::Console::print("getitem: no armature \"" + armature + "\" in " + file);
        return nullptr;
    }
    a->setPosition(at);
    a->getAnimation()->play(clip);
    run_view->addChild(a, kEffectZ);
    return a;
}

// Can be called repeatedly: show(), the item's sequence and onhide() each call it, and the later
// calls find `jumper` null.
void DlgGetItem::removeJumper() {
    if (jumper) jumper->removeFromParent();
    jumper = nullptr;
}

void DlgGetItem::show() {
    Dlgbase::show();
    if (!view) return;
    // Each opening starts from the default wait, so a setDelay() made before show() has no effect;
    // the list's first entry is the way to change it. setPathStr() and setName() do carry over,
    // the latter for openings without list data.
    setDelay(kDefaultDelay);
    removeJumper();
    // Showing again starts from an empty veil, so nodes of the previous reveal don't pile up. The
    // fields are reset along with it.
    run_view->removeAllChildren();
    girl = nullptr;
    item = nullptr;

    eng::Vec2 from = kDefaultFrom, to = kDefaultTo;
    std::string itemFile = pathStr;
    if (data.isList()) {
        setDelay(static_cast<float>(data.doubleAt(1, kDefaultDelay)));
        // `pathStr` stands in when the list gives no image.
        itemFile = data.textAt(2, pathStr);
        from = pointOf(data.at(3).at(1));
        to = pointOf(data.at(3).at(2));
        girl = eng::ui::ImageView::create(data.textAt(4));
        girl->setPosition(pointOf(data.at(5).at(1)));
        auto box = eng::ui::ImageView::create(data.textAt(6));
        box->setPosition(pointOf(data.at(7)));
        const auto size = box->getContentSize();
        auto text = eng::LabelBMFont::create(data.textAt(8), kFont);
        text->setMaxLineWidth(size.width);
        text->setAnchorPoint({0, 1});
        // With its top left corner as anchor the text hangs down from 15 points in and 10 below
        // the bubble's top edge: in a bubble 120 high it starts at (15, 110).
        text->setPosition(15, size.height - 10);
        box->addChild(text);
        run_view->addChild(girl, kPortraitZ);
        run_view->addChild(box, kPortraitZ);
        jumper = makeJumper(data.textAt(9), data.textAt(10), data.at(12).textAt(1), pointOf(data.at(11)));
    } else {
        girl = eng::ui::ImageView::create(kDefaultGirl);
        girl->setPosition(kDefaultGirlAt);
        auto box = eng::ui::ImageView::create(kDefaultBox);
        box->setPosition(kDefaultBoxAt);
        const auto size = box->getContentSize();
        auto text = eng::LabelBMFont::create(kDefaultText, kFont);
        text->setMaxLineWidth(size.width);
        text->setAnchorPoint({0, 1});
        text->setPosition(15, size.height - 10);
        box->addChild(text);
        run_view->addChild(girl, kPortraitZ);
        run_view->addChild(box, kPortraitZ);
        // Here `name` is the clip to play within the default armature, not the armature's name.
        jumper = makeJumper(kDefaultEffect, kDefaultArmature, name, kDefaultEffectAt);
    }

    item = eng::ui::ImageView::create(itemFile);
    item->setPosition(from);
    run_view->addChild(item, kItemZ);
    auto* self = item.get();
    // With a delay of 2 the effect goes after 2 s, the item arrives after 3 s and the window hides
    // after 5 s. The same delay is used for both waits.
    item->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([this] { removeJumper(); }),
        eng::MoveTo::create(kTravelTime, to), eng::DelayTime::create(delay), eng::CallFunc::create([this, self] {
            // Clears the field only while it still refers to this sequence's item, so a newer one
            // put there by another show() is kept.
            if (item.get() == self) item = nullptr;
            self->removeFromParent();
            GameUIManager::hide_window("getitem");
        })));
}

void DlgGetItem::onhide(const ScreenData& arg) {
    removeJumper();
    if (run_view) run_view->removeAllChildren();
    girl = nullptr;
    item = nullptr;
    // Raised once the veil is empty but before the base class finishes hiding, so handlers run
    // while that last part is still to come.
    GuideEvents::raise("cw_getitem");
    Dlgbase::onhide(arg);
}
