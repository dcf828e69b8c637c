#include "ui/dlg/Dlgbase.h"

#include "core/LayerManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/LayerColor.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutReader.h"

namespace {
// Every screen shares this z on the UI layer: the one attached later draws on top.
constexpr int kScreenZ = 50;
} // namespace

Dlgbase::Dlgbase() = default;
Dlgbase::~Dlgbase() = default;

std::unique_ptr<Dlgbase> Dlgbase::create() { return std::make_unique<Dlgbase>(); }

bool Dlgbase::buildFromLayout(const std::string& layoutFile, eng::Color4B colour) {
    auto win = eng::Director::getInstance().getWinSize();
    auto layer = eng::LayerColor::create(colour, win.width, win.height);
    // Placed by its centre.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    view = layer;

    _widget = eng::ui::LayoutReader::load(layoutFile);
    if (!_widget) {
        brokenLayout_ = layoutFile;
        return false;
    }
    _widget->setAnchorPoint({0.5f, 0.5f});
    // The window centre in the view's own space, which is the window's size.
    _widget->setPosition(win.width / 2, win.height / 2);
    view->addChild(_widget);
    return true;
}

void Dlgbase::show() {
    if (view && !isShowing) {
        // Asked at every show: the UI layer may have been rebuilt.
        const auto& ui = LayerManager::getInstance().get_layer_ui();
        if (ui) {
            auto win = eng::Director::getInstance().getWinSize();
            ui->addChild(view, kScreenZ);
            view->setPosition(win.width / 2, win.height / 2);
            isShowing = true;
        }
    }
    // Copy: a show effect may reach back into the screen.
    auto members = members_;
    for (auto& replay : members) replay();
}

void Dlgbase::setshow(const ScreenData& value) {
    data = value;
    show();
}

void Dlgbase::onhide(const ScreenData&) {
    if (!view) return;
    // Cleanup ends the actions and per-node updates below the view; we keep the view.
    view->removeFromParentAndCleanup(true);
    isShowing = false;
}

void Dlgbase::distroy() {
    if (!view) return;
    view->removeFromParentAndCleanup(true);
    isShowing = false;
    data = ScreenData();
}

void Dlgbase::setPosition(float x, float y) {
    if (view) view->setPosition(x, y);
}

eng::Vec2 Dlgbase::getPosition() const { return view ? view->getPosition() : eng::Vec2(); }

void Dlgbase::setAnchorPoint(eng::Vec2 anchor) {
    if (view) view->setAnchorPoint(anchor);
}

void Dlgbase::onshow(const eng::NodePtr& parent) {
    if (view && parent) parent->addChild(view);
}

eng::LayerPtr Dlgbase::Mouse(TouchHandler began, TouchHandler moved, TouchHandler ended) {
    auto win = eng::Director::getInstance().getWinSize();
    auto layer = eng::Layer::create();
    layer->setContentSize({win.width, win.height / 2});
    layer->setPosition(0, win.height);
    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [began](eng::Touch* t, eng::Event*) {
        return began ? began(t->getLocation()) : false;
    };
    listener->onTouchMoved = [moved](eng::Touch* t, eng::Event*) {
        if (moved) moved(t->getLocation());
    };
    listener->onTouchEnded = [ended](eng::Touch* t, eng::Event*) {
        if (ended) ended(t->getLocation());
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           layer.get());
    mouseLayer_ = layer;
    return layer;
}
