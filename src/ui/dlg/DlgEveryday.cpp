#include "ui/dlg/DlgEveryday.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgEveryday::create() {
    auto dlg = std::make_unique<DlgEveryday>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgEveryday::DlgEveryday() {
    uid = 2;
    member(btn_close);
}

void DlgEveryday::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("evenry"); });
}

void DlgEveryday::show() { Dlgbase::show(); }
