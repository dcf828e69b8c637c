#include "ui/dlg/DlgCSettlement.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"

std::unique_ptr<Dlgbase> DlgCSettlement::create() { return std::make_unique<DlgCSettlement>(); }

DlgCSettlement::DlgCSettlement() {
    const auto win = eng::Director::getInstance().getWinSize();
    auto layer = eng::LayerColor::create({10, 10, 14, 200}, win.width, win.height);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    view = layer;
    title = eng::Label::createWithTTF("副本结算", "宋体", 48);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(win.width / 2, win.height / 2);
    view->addChild(title);
}
