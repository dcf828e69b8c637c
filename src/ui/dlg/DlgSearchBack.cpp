#include "ui/dlg/DlgSearchBack.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgSearchBack::create() {
    auto dlg = std::make_unique<DlgSearchBack>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgSearchBack::DlgSearchBack() {
    member(btn_close);
}

void DlgSearchBack::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("SearchBack"); });
}

void DlgSearchBack::show() { Dlgbase::show(); }
