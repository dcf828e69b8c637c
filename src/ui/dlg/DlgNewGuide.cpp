#include "ui/dlg/DlgNewGuide.h"

#include "engine/Layer.h"

std::unique_ptr<Dlgbase> DlgNewGuide::create() {
    auto dlg = std::make_unique<DlgNewGuide>();
    auto layer = eng::Layer::create();
    // Placed by its centre like the layout screens.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    dlg->view = layer;
    return dlg;
}

// The sequence is prepared before the base attaches the view.
void DlgNewGuide::show() { Dlgbase::show(); }

void DlgNewGuide::onhide(const ScreenData& arg) {
    arg.call();
    data = ScreenData();
    Dlgbase::onhide(arg);
}
