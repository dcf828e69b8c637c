#include "ui/dlg/DlgSetters.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgSetters::create() {
    auto dlg = std::make_unique<DlgSetters>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 128});
    dlg->initDlg();
    return dlg;
}

DlgSetters::DlgSetters() {
    member(btn_close);
}

void DlgSetters::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("settle"); });
}

void DlgSetters::show() { Dlgbase::show(); }
