#pragma once
// The "Shop" window (商店): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgShop : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/shop_ui.json";

    static std::unique_ptr<Dlgbase> create();
    DlgShop();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
