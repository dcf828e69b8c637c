#include "ui/dlg/DlgEnds.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgEnds::create() {
    auto dlg = std::make_unique<DlgEnds>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 200});
    dlg->initDlg();
    return dlg;
}

DlgEnds::DlgEnds() {
    member(btn_close);
}

void DlgEnds::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("ends"); });
}

void DlgEnds::show() { Dlgbase::show(); }
