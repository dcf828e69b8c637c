#pragma once
// The "ends" window (前线失守): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgEnds : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/endCur.json";

    static std::unique_ptr<Dlgbase> create();
    DlgEnds();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
