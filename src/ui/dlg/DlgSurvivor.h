#pragma once
// The "Survivor" window (幸存者): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSurvivor : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/survivor_ui.json";

    static std::unique_ptr<Dlgbase> create();
    DlgSurvivor();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
