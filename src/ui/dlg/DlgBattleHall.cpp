#include "ui/dlg/DlgBattleHall.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgBattleHall::create() {
    auto dlg = std::make_unique<DlgBattleHall>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgBattleHall::DlgBattleHall() {
    member(btn_close);
}

void DlgBattleHall::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("BattleHall"); });
}

void DlgBattleHall::show() { Dlgbase::show(); }

void DlgBattleHall::updateUI() {}
