#include "ui/dlg/DlgCommandCenter.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgCommandCenter::create() {
    auto dlg = std::make_unique<DlgCommandCenter>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgCommandCenter::DlgCommandCenter() {
    member(btn_close);
}

void DlgCommandCenter::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("CommandCenter"); });
}

void DlgCommandCenter::show() { Dlgbase::show(); }
