/*
 * Keeps one progress screen behind a function-local pointer and builds it on the first
 * getInstance(), which runs __init() and so create(). create() makes the layer and looks up its
 * widgets, but only show() puts them on the game's root node. Updata() and Unpacked() write
 * through the widget pointers found there, testing each for null, because a layout may lack one
 * and distroy() clears them.
 */
#include "ui/updateUI.h"

#include "config/config.h"
#include "core/GameStateManager.h"
#include "engine/Console.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::unique_ptr<updateUI>& instance() {
    static std::unique_ptr<updateUI> screen;
    return screen;
}

// Runs fn when a touch on the button ends.
void onTouchEnded(eng::ui::Button* button, std::function<void()> fn) {
    if (!button) return;
    button->addTouchEventListener([fn = std::move(fn)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::ENDED) fn();
    });
}

} // namespace

updateUI& updateUI::getInstance() {
    auto& screen = instance();
    if (!screen) {
        // The pointer is set before __init() runs, so a getInstance() reached during the build
        // returns this same object instead of starting another.
        screen.reset(new updateUI);
        screen->__init();
    }
    return *screen;
}

bool updateUI::exists() { return instance() != nullptr; }

void updateUI::__init() { create(); }

updateUI& updateUI::create() {
    const eng::Vec2 centre(CONFIG_SCREEN_WIDTH / 2.f, CONFIG_SCREEN_HEIGHT / 2.f);
    view = eng::LayerColor::create({255, 44, 44, 40}, float(CONFIG_SCREEN_WIDTH), float(CONFIG_SCREEN_HEIGHT));
    // Centred on its position, so that show() can place it at the canvas centre.
    view->setIgnoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(centre);

    _widget = eng::ui::LayoutReader::load(kLayout);
    // The layer already exists here, so show() still works, while the null widget pointers turn
    // Updata() and Unpacked() into no-ops.
    if (!_widget) {
        eng::Console::print("updateUI: the layout is missing; the screen stays empty");
        return *this;
    }
    _widget->setAnchorPoint({0.5f, 0.5f});
    _widget->setPosition(centre);
    view->addChild(_widget, 0, kRootTag);

    auto* root = view->getChildByTag(kRootTag).get();
    // The cast gives null for a widget of another type as well as for a missing one.
    okbtn = dynamic_cast<eng::ui::Button*>(eng::ui::LayoutReader::find(root, "Button_ok", kLayout));
    closebtn = dynamic_cast<eng::ui::Button*>(eng::ui::LayoutReader::find(root, "Button_no", kLayout));
    loadingtext = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::find(root, "Label_loading", kLayout));
    loanding = dynamic_cast<eng::ui::LoadingBar*>(eng::ui::LayoutReader::find(root, "Loading", kLayout));
    // ok_fun is read at the touch, not now, so setok_fun() may be called or changed after the
    // build.
    onTouchEnded(okbtn, [this] {
        if (ok_fun) ok_fun();
    });
    onTouchEnded(closebtn, [this] { close(); });

    eng::ui::LayoutReader::playAnimation(_widget.get(), kLayout, kAnimation);
    if (loadingtext) loadingtext->setString("0%");
    if (loanding) loanding->setPercent(0);
    return *this;
}

void updateUI::Updata(int percent) {
    // The label takes the raw number and only the bar is clamped: 130 reads "130%" over a bar at
    // 100.
    if (loadingtext) loadingtext->setString(std::to_string(percent) + "%");
    if (loanding) loanding->setPercent(float(std::clamp(percent, 0, 100)));
}

void updateUI::Unpacked(int percent) {
    if (loadingtext) loadingtext->setString("解压 " + std::to_string(percent) + "%");
    if (loanding) loanding->setPercent(float(std::clamp(percent, 0, 100)));
}

void updateUI::setok_fun(std::function<void()> fn) { ok_fun = std::move(fn); }

void updateUI::close() { GameStateManager::getInstance().set_state("loading"); }

void updateUI::show() {
    const auto& root = GameStateManager::getInstance().get_game_root();
    if (!view || !root) return;
    if (!view->getParent()) root->addChild(view, kZOrder);
    // Runs on each show, so a layer that was moved returns to the centre even when it already has
    // a parent.
    view->setPosition(CONFIG_SCREEN_WIDTH / 2.f, CONFIG_SCREEN_HEIGHT / 2.f);
}

void updateUI::distroy() {
    if (_widget) {
        eng::ui::LayoutReader::stopAnimations(_widget.get());
        _widget->removeFromParent();
    }
    // These plain pointers do not keep the widgets alive, so they are cleared before _widget is
    // released.
    okbtn = nullptr;
    closebtn = nullptr;
    loadingtext = nullptr;
    loanding = nullptr;
    _widget.reset();
    if (view) view->removeFromParent();
    view.reset();
}

void updateUI::resetForTest() {
    // The button callbacks hold this object's address, so the screen is taken down before the
    // object is deleted.
    if (instance()) instance()->distroy();
    instance().reset();
}
