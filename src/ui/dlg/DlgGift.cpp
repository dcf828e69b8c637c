#include "ui/dlg/DlgGift.h"

#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

std::unique_ptr<Dlgbase> DlgGift::create() {
    auto dlg = std::make_unique<DlgGift>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgGift::DlgGift() {
    member(btn_close);
}

void DlgGift::initDlg() {
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                               [] { GameUIManager::hide_window("gift"); });
}

namespace {
// Telemetry ids of the packs that have one.
std::optional<int> packUid(int pack) {
    switch (pack) {
    case 2: return 16;
    case 3: return 14;
    case 4: return 13;
    case 7: return 15;
    case 8: return 11;
    case 9: return 12;
    default: return std::nullopt;
    }
}
} // namespace

void DlgGift::show() {
    Dlgbase::show();
    uid = packUid(data.intAt(1));
}

void DlgGift::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    data = ScreenData();
}
