#pragma once
// The "gametip" window (游戏提示): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgGameTips : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/gameInfoTip.json";

    static std::unique_ptr<Dlgbase> create();
    DlgGameTips();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
