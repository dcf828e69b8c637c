#pragma once
// The "settle" window (结算): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSetters : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/settle.json";

    static std::unique_ptr<Dlgbase> create();
    DlgSetters();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
