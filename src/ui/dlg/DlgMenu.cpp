#include "ui/dlg/DlgMenu.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgMenu::create() {
    auto dlg = std::make_unique<DlgMenu>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgMenu::DlgMenu() {
    uid = 3;
    member(btn_close);
}

void DlgMenu::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("Menu"); });
}

void DlgMenu::show() { Dlgbase::show(); }

void DlgMenu::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    data = ScreenData();
}

void DlgMenu::updateUI() {}
