#include "ui/dlg/DlgFight.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgFight::create() {
    auto dlg = std::make_unique<DlgFight>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgFight::DlgFight() {
    member(btn_close);
}

void DlgFight::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("Fight"); });
}

void DlgFight::show() { Dlgbase::show(); }

void DlgFight::updateUI() {}
