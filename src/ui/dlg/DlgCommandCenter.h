#pragma once
// The "CommandCenter" window (指挥中心): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgCommandCenter : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/command_center.json";

    static std::unique_ptr<Dlgbase> create();
    DlgCommandCenter();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
