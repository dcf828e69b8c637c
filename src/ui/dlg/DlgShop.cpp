#include "ui/dlg/DlgShop.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgShop::create() {
    auto dlg = std::make_unique<DlgShop>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgShop::DlgShop() {
    member(btn_close);
}

void DlgShop::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("Shop"); });
}

void DlgShop::show() { Dlgbase::show(); }

void DlgShop::updateUI() {}
