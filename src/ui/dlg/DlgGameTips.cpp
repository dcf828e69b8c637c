#include "ui/dlg/DlgGameTips.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgGameTips::create() {
    auto dlg = std::make_unique<DlgGameTips>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgGameTips::DlgGameTips() {
    member(btn_close);
}

void DlgGameTips::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("gametip"); });
}

void DlgGameTips::show() { Dlgbase::show(); }
