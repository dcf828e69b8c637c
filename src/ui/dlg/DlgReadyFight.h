#pragma once
// The "readyfight" window (战前准备): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgReadyFight : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/Readystrike.json";

    static std::unique_ptr<Dlgbase> create();
    DlgReadyFight();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
