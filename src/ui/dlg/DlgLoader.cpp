#include "ui/dlg/DlgLoader.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgLoader::create() {
    auto dlg = std::make_unique<DlgLoader>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 255});
    dlg->initDlg();
    return dlg;
}

DlgLoader::DlgLoader() {
    uid = 1;
    member(btn_close);
}

void DlgLoader::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("load"); });
}

void DlgLoader::show() { Dlgbase::show(); }
