#include "ui/dlg/DlgGift.h"

#include "manager/GameSceneManager.h"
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
    btn_close = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close", [this] { onClose(); });
}

// Declining a pack: the revive pack ends the battle with a defeat on the line
// that fell; the big-move pack offered in battle lets the battle go on.
void DlgGift::onClose() {
    const int pack = data.intAt(1);
    const ScreenData extra = data.at(2);
    auto& gsm = GameSceneManager::getInstance();
    if (pack == 7) {
        gsm.exit_scene();
        gsm.showDialog("settle", ScreenData{2, gsm.zombie_cur_kill_count, gsm.zombie_max_count,
                                            gsm.game_time, gsm.gold, extra});
    } else if (pack == 9 && extra) {
        gsm.onResume();
    }
    GameUIManager::hide_window("gift");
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
