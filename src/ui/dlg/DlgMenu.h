#pragma once
// The "Menu" window (主菜单): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgMenu : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/menu.json";

    static std::unique_ptr<Dlgbase> create();
    DlgMenu();
    void show() override;
    void onhide(const ScreenData& arg = {}) override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
