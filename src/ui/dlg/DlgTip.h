#pragma once
// The "tip" window (设置): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgTip : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/tip.json";

    static std::unique_ptr<Dlgbase> create();
    DlgTip();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
