#pragma once
// The "BattleHall" window (武器大厅): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgBattleHall : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/battle_hall.json";

    static std::unique_ptr<Dlgbase> create();
    DlgBattleHall();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
