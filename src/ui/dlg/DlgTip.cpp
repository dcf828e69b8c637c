#include "ui/dlg/DlgTip.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgTip::create() {
    auto dlg = std::make_unique<DlgTip>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgTip::DlgTip() {
    member(btn_close);
}

void DlgTip::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("tip"); });
}

void DlgTip::show() { Dlgbase::show(); }
