#pragma once
// The "gift" window (礼包): for now a panel with its title and a close
// button that declines the pack (the confirm and the grants come later).
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgGift : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/giftBag.json";

    static std::unique_ptr<Dlgbase> create();
    DlgGift();
    void show() override;
    void onhide(const ScreenData& arg = {}) override;

    // The close button's action.
    void onClose();

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
