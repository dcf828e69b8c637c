#pragma once
// The "evenry" window (每日登录): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgEveryday : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/giftBag_0.json";

    static std::unique_ptr<Dlgbase> create();
    DlgEveryday();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
