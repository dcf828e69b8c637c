#include "ui/dlg/DlgReadyFight.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgReadyFight::create() {
    auto dlg = std::make_unique<DlgReadyFight>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgReadyFight::DlgReadyFight() {
    member(btn_close);
}

void DlgReadyFight::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("readyfight"); });
}

void DlgReadyFight::show() { Dlgbase::show(); }

void DlgReadyFight::updateUI() {}
