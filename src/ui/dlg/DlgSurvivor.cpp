#include "ui/dlg/DlgSurvivor.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgSurvivor::create() {
    auto dlg = std::make_unique<DlgSurvivor>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgSurvivor::DlgSurvivor() {
    member(btn_close);
}

void DlgSurvivor::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("Survivor"); });
}

void DlgSurvivor::show() { Dlgbase::show(); }

void DlgSurvivor::updateUI() {}
